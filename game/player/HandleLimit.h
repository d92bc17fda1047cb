#pragma once
// Holds an object at the height of a reference, on the z = 0 plane: on a knob,
// with OR at the pad's centre, the knob only travels sideways.
#include "engine/core/Component.h"

namespace game {

class HandleLimit : public sb::Component {
    SB_COMPONENT(HandleLimit)
  public:
    sb::Ref<sb::GameObject> OR;  // the reference whose world y the object takes

    void onUpdate() override;
};

}  // namespace game
