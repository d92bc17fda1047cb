/*
 * Keeps waves of minions coming by watching one shared number, the stage manager's Count. When
 * onUpdate finds it at the wave value it shows the birth effects, queues EnemySpawn and raises the
 * count at once; EnemySpawn later puts the enemies on the same points. The raised count is what
 * marks a wave as under way, so this class needs no flag or list of its own.
 */
#include "game/boss/EnemyBoss1SpawnEnemy.h"

#include <utility>

#include "game/WiredComponent.h"
#include "game/stages/StageManager.h"
#include "game/stages/StageNames.h"

namespace game {

namespace {
constexpr int kWaveCount = 1111;      // the count while no minion of a wave is alive
// Has to equal the number of minions EnemySpawn brings. With eight, 1111 rises to 1119 and eight
// deaths bring it back; with seven minions it would stop at 1112 and no further wave would be
// announced.
constexpr int kWaveSize = 8;          // added per announced wave
constexpr float kArrival = 15.0f;     // seconds from announcement to arrival
constexpr float kBirthVolume = 1.0f;  // volume scale (1: the clip as made)
}  // namespace

void EnemyBoss1SpawnEnemy::describe(sb::TypeBuilder<EnemyBoss1SpawnEnemy>& t) {
    t.field("EnemySpawnPos1", &EnemyBoss1SpawnEnemy::EnemySpawnPos1)
        .field("EnemySpawnPos2", &EnemyBoss1SpawnEnemy::EnemySpawnPos2)
        .field("EnemySpawnPos3", &EnemyBoss1SpawnEnemy::EnemySpawnPos3)
        .field("EnemySpawnPos4", &EnemyBoss1SpawnEnemy::EnemySpawnPos4)
        .field("EnemySpawnPos5", &EnemyBoss1SpawnEnemy::EnemySpawnPos5)
        .field("EnemySpawnPos6", &EnemyBoss1SpawnEnemy::EnemySpawnPos6)
        .field("EnemySpawnPos7", &EnemyBoss1SpawnEnemy::EnemySpawnPos7)
        .field("EnemySpawnPos8", &EnemyBoss1SpawnEnemy::EnemySpawnPos8)
        .field("Enemy1", &EnemyBoss1SpawnEnemy::Enemy1)
        .field("Enemy3", &EnemyBoss1SpawnEnemy::Enemy3)
        .field("EnemyBirthEffect", &EnemyBoss1SpawnEnemy::EnemyBirthEffect)
        .field("SM", &EnemyBoss1SpawnEnemy::SM)
        .field("EnemyBirthSFX", &EnemyBoss1SpawnEnemy::EnemyBirthSFX)
        .field("AS", &EnemyBoss1SpawnEnemy::AS);
    t.operation("EnemySpawn", &EnemyBoss1SpawnEnemy::EnemySpawn);
}

void EnemyBoss1SpawnEnemy::onStart() {
    SM = find(object::kStageManager);
}

void EnemyBoss1SpawnEnemy::onUpdate() {
    auto* manager = wiredComponent<StageManager>(SM);
    // The test is for equality, so any other count, higher or lower, starts nothing; the boss's
    // death moves the count far below it.
    if (!manager || manager->Count != kWaveCount) return;
    for (const sb::Ref<sb::GameObject>* point :
         {&EnemySpawnPos1, &EnemySpawnPos2, &EnemySpawnPos3, &EnemySpawnPos4, &EnemySpawnPos5,
          &EnemySpawnPos6, &EnemySpawnPos7, &EnemySpawnPos8})
        if (*point)
            spawn(EnemyBirthEffect, (*point)->transform().position(),
                  (*point)->transform().rotation());
    invoke("EnemySpawn", kArrival);
    // Must happen in the same frame as the announcement. Otherwise the next frame would find 1111
    // again and announce and queue another wave.
    manager->Count += kWaveSize;
}

void EnemyBoss1SpawnEnemy::EnemySpawn() {
    if (AS) AS->playOneShot(EnemyBirthSFX, kBirthVolume);
    // Four of type 1 and four of type 3, alternating as the points were laid out.
    const std::pair<const sb::Ref<sb::GameObject>*, const sb::TemplateRef*> wave[] = {
        {&EnemySpawnPos1, &Enemy1}, {&EnemySpawnPos2, &Enemy3}, {&EnemySpawnPos3, &Enemy1},
        {&EnemySpawnPos4, &Enemy3}, {&EnemySpawnPos5, &Enemy1}, {&EnemySpawnPos6, &Enemy1},
        {&EnemySpawnPos7, &Enemy3}, {&EnemySpawnPos8, &Enemy3}};
    // Points 1, 3, 5 and 6 bring Enemy1, and points 2, 4, 7 and 8 bring Enemy3. The table holds
    // pointers, so neither points nor templates are copied.
    for (const auto& [point, enemy] : wave)
        if (*point)
            spawn(*enemy, (*point)->transform().position(), (*point)->transform().rotation());
    // Drops any call still queued under this name, so one arrival leaves no second one behind.
    cancelInvoke("EnemySpawn");
}

}  // namespace game
