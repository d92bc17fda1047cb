#pragma once
// The late explosion of the boss's death: 5 s after this component starts (it
// comes with a death effect), the same moment the dead boss is removed.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace game {

class EnemyBoss1DieSfx : public sb::Component {
    SB_COMPONENT(EnemyBoss1DieSfx)
  public:
    sb::AudioClipRef sfx;  // the explosion
    sb::Ref<sb::AudioSource> AS;

    void onStart() override;

  private:
    void explosionsfx();
};

}  // namespace game
