#pragma once
// Removes its object a fixed time after it starts. Shots carry one so that a
// shot which comes to rest without touching anything it bursts on (stopped dead
// by a crowd, say) does not stay in the arena for ever.
#include "engine/core/Component.h"

namespace sb {

class Lifetime : public Component {
    SB_COMPONENT(Lifetime)
  public:
    float seconds = 10.0f;  // game seconds from start to removal; above 0

    void onStart() override;
};

}  // namespace sb
