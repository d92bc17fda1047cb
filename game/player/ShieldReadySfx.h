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

    void onUpdate() override;

  private:
    bool wasCooling_ = false;
};

}  // namespace game
