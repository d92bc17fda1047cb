#pragma once
// The hum of a spawned enemy shield: 5 s after its first frame, then about every 5 s while it
// lives.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace game {

class EShieldSFX : public sb::Component {
    SB_COMPONENT(EShieldSFX)
  public:
    sb::AudioClipRef sfx;
    sb::Ref<sb::AudioSource> AS;  // plays sfx

    void onUpdate() override;

  private:
    void playsfx();
};

}  // namespace game
