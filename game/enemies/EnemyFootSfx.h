#pragma once
// An enemy's footstep, played when its running clip calls FootSfx.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace game {

class EnemyFootSfx : public sb::Component {
    SB_COMPONENT(EnemyFootSfx)
  public:
    sb::AudioClipRef sfx;
    sb::Ref<sb::AudioSource> AS;  // plays sfx

  private:
    void FootSfx();
};

}  // namespace game
