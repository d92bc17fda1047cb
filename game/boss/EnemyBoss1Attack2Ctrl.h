#pragma once
// The boss's gate attack: the attack-2 animation opens the gate (a sound) and
// then lets one gate minion out at SpawnPos. The gate itself moves only in the
// animation; the minion touches no counter.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace game {

class EnemyBoss1Attack2Ctrl : public sb::Component {
    SB_COMPONENT(EnemyBoss1Attack2Ctrl)
  public:
    sb::TemplateRef Enemy5;            // the gate minion
    sb::Ref<sb::GameObject> SpawnPos;  // at the gate
    sb::AudioClipRef sfx;              // the minion comes out
    sb::Ref<sb::AudioSource> AS;
    sb::AudioClipRef sfxD;  // the gate opens
    sb::Ref<sb::AudioSource> ASD;

    // Called by name from the attack-2 animation.
    void DoorOpen();
    void CreatEnemy5();
};

}  // namespace game
