/*
 * Plays one delayed sound: onStart queues explosionsfx by name, and that method plays the clip and
 * clears its own timer.
 */
#include "game/boss/EnemyBoss1DieSfx.h"

namespace game {

namespace {
// Equal to the removal delay in EnemyBoss1.cpp; the two constants are separate, so changing one
// alone pulls the sound and the removal apart.
constexpr float kExplosionDelay = 5.0f;   // seconds
constexpr float kExplosionVolume = 3.0f;  // volume scale (1: the clip as made)
}  // namespace

void EnemyBoss1DieSfx::describe(sb::TypeBuilder<EnemyBoss1DieSfx>& t) {
    t.field("sfx", &EnemyBoss1DieSfx::sfx).field("AS", &EnemyBoss1DieSfx::AS);
    t.operation("explosionsfx", &EnemyBoss1DieSfx::explosionsfx);
}

void EnemyBoss1DieSfx::onStart() {
    invoke("explosionsfx", kExplosionDelay);
}

void EnemyBoss1DieSfx::explosionsfx() {
    if (AS) AS->playOneShot(sfx, kExplosionVolume);
    cancelInvoke("explosionsfx");
}

}  // namespace game
