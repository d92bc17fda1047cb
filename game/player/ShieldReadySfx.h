#pragma once
// Tells the player the shield can be raised again: sounds in the frame that the cool-down
// of the ShieldCooltime on the same object runs out (its button comes back on).
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace game {

class ShieldReadySfx : public sb::Component {
    SB_COMPONENT(ShieldReadySfx)
  public:
    sb::AudioClipRef sfx;
    sb::Ref<sb::AudioSource> AS;  // plays sfx

    // After every update: the cool-down may end and the button be pressed again within one
    // frame's updates, which a check during them would miss.
    void onLateUpdate() override;

  private:
    bool wasCooling_ = false;
};

}  // namespace game
