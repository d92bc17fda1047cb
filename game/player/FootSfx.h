#pragma once
// Plays the footstep sound when the character's animation asks (FootStep event).
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace game {

class FootSfx : public sb::Component {
    SB_COMPONENT(FootSfx)
  public:
    sb::AudioClipRef sfx;
    sb::Ref<sb::AudioSource> AS;

  private:
    void FootStep();
};

}  // namespace game
