#pragma once
// The explosion of an enemy's death effect: 3 s after the effect's first frame (when the dead enemy
// is removed), then about every 3 s while it lives.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace game {

class EnemyDieSfx : public sb::Component {
    SB_COMPONENT(EnemyDieSfx)
  public:
    sb::AudioClipRef sfx;
    sb::Ref<sb::AudioSource> AS;  // plays sfx

    void onUpdate() override;

  private:
    void explosionsfx();
};

}  // namespace game
