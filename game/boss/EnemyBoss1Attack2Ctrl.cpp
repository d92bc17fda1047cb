/*
 * Answers two calls from the attack-2 clip, first a sound for the gate and later the minion with a
 * sound of its own. The two methods share no state, so their order and spacing come from the clip
 * alone.
 */
#include "game/boss/EnemyBoss1Attack2Ctrl.h"

namespace game {

namespace {
// Volume scales (1: the clip as made).
constexpr float kDoorVolume = 1.0f;
constexpr float kReleaseVolume = 2.0f;
}  // namespace

void EnemyBoss1Attack2Ctrl::describe(sb::TypeBuilder<EnemyBoss1Attack2Ctrl>& t) {
    t.field("Enemy5", &EnemyBoss1Attack2Ctrl::Enemy5)
        .field("SpawnPos", &EnemyBoss1Attack2Ctrl::SpawnPos)
        .field("sfx", &EnemyBoss1Attack2Ctrl::sfx)
        .field("AS", &EnemyBoss1Attack2Ctrl::AS)
        .field("sfxD", &EnemyBoss1Attack2Ctrl::sfxD)
        .field("ASD", &EnemyBoss1Attack2Ctrl::ASD);
    t.operation("DoorOpen", &EnemyBoss1Attack2Ctrl::DoorOpen)
        .operation("CreatEnemy5", &EnemyBoss1Attack2Ctrl::CreatEnemy5);
}

void EnemyBoss1Attack2Ctrl::DoorOpen() {
    if (ASD) ASD->playOneShot(sfxD, kDoorVolume);
}

void EnemyBoss1Attack2Ctrl::CreatEnemy5() {
    // The minion takes both position and heading from SpawnPos. If that is unset no minion
    // appears, though the sound below still plays.
    if (SpawnPos) spawn(Enemy5, SpawnPos->transform().position(), SpawnPos->transform().rotation());
    if (AS) AS->playOneShot(sfx, kReleaseVolume);
}

}  // namespace game
