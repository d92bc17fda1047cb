#pragma once
// The minion spawner of the boss stage. It keeps no list of its minions: every
// frame in which the progression count is exactly 1111 it announces a wave (a
// birth effect at each of the eight points), raises the count by 8 and brings
// four type-1 and four type-3 enemies 15 s later. Each minion's death lowers the
// count by 1, so it is back at 1111 when the whole wave is dead.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace game {

class EnemyBoss1SpawnEnemy : public sb::Component {
    SB_COMPONENT(EnemyBoss1SpawnEnemy)
  public:
    sb::Ref<sb::GameObject> EnemySpawnPos1, EnemySpawnPos2, EnemySpawnPos3, EnemySpawnPos4,
        EnemySpawnPos5, EnemySpawnPos6, EnemySpawnPos7, EnemySpawnPos8;
    sb::TemplateRef Enemy1;            // ground enemy of type 1
    sb::TemplateRef Enemy3;            // ground enemy of type 3
    sb::TemplateRef EnemyBirthEffect;  // announces a minion at a spawn point
    sb::Ref<sb::GameObject> SM;        // replaced at start by "StageManager"
    sb::AudioClipRef EnemyBirthSFX;    // a wave arrives
    sb::Ref<sb::AudioSource> AS;

    void onStart() override;
    void onUpdate() override;

  private:
    void EnemySpawn();
};

}  // namespace game
