/*
 * Fires one volley per call of CreatBullet, which the attack-1 clip makes after EnemyBoss1 has set
 * that clip's trigger. It keeps no state between calls: the rhythm lies in the clip and the
 * directions in the fire points.
 */
#include "game/boss/EnemyBoss1Attack1Ctrl.h"

namespace game {

namespace {
constexpr float kVolleyVolume = 2.0f;  // volume scale (1: the clip as made)
}

void EnemyBoss1Attack1Ctrl::describe(sb::TypeBuilder<EnemyBoss1Attack1Ctrl>& t) {
    t.field("bullet", &EnemyBoss1Attack1Ctrl::bullet)
        .field("firePos1", &EnemyBoss1Attack1Ctrl::firePos1)
        .field("firePos2", &EnemyBoss1Attack1Ctrl::firePos2)
        .field("firePos3", &EnemyBoss1Attack1Ctrl::firePos3)
        .field("firePos4", &EnemyBoss1Attack1Ctrl::firePos4)
        .field("firePos5", &EnemyBoss1Attack1Ctrl::firePos5)
        .field("firePos6", &EnemyBoss1Attack1Ctrl::firePos6)
        .field("firePos7", &EnemyBoss1Attack1Ctrl::firePos7)
        .field("firePos8", &EnemyBoss1Attack1Ctrl::firePos8)
        .field("sfx", &EnemyBoss1Attack1Ctrl::sfx)
        .field("AS", &EnemyBoss1Attack1Ctrl::AS);
    // The clip finds the method by this string, so its spelling has to stay the same in both
    // places.
    t.operation("CreatBullet", &EnemyBoss1Attack1Ctrl::CreatBullet);
}

void EnemyBoss1Attack1Ctrl::CreatBullet() {
    // Walks pointers to the fields, which avoids copying the references. An unset point is
    // skipped: with two unset, six bullets leave.
    for (const sb::Ref<sb::GameObject>* point :
         {&firePos1, &firePos2, &firePos3, &firePos4, &firePos5, &firePos6, &firePos7, &firePos8})
        if (*point)
            spawn(bullet, (*point)->transform().position(), (*point)->transform().rotation());
    // Outside the loop, so a volley makes one sound however many bullets it has.
    if (AS) AS->playOneShot(sfx, kVolleyVolume);
}

}  // namespace game
