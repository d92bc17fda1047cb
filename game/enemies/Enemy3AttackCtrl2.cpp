/*
 * Spawns a bullet with a sound whenever GunFire is called by name from the attack clip.
 */
#include "game/enemies/Enemy3AttackCtrl2.h"

#include "game/player/PlayerNames.h"

namespace game {

void Enemy3AttackCtrl2::describe(sb::TypeBuilder<Enemy3AttackCtrl2>& t) {
    t.field("bullet", &Enemy3AttackCtrl2::bullet)
        .field("firePos", &Enemy3AttackCtrl2::firePos)
        .field("Player", &Enemy3AttackCtrl2::Player)
        .field("sfx", &Enemy3AttackCtrl2::sfx)
        .field("AS", &Enemy3AttackCtrl2::AS);
    t.operation("GunFire", &Enemy3AttackCtrl2::GunFire);
}

void Enemy3AttackCtrl2::onStart() {
    Player = find(object::kPlayerCenter);
}

void Enemy3AttackCtrl2::GunFire() {
    // Without a firePos the bullet starts from this component's own transform, so a missing muzzle
    // does not stop the shot.
    const sb::Transform& at = firePos ? firePos->transform() : transform();
    spawn(bullet, at.position(), at.rotation());
    if (AS) AS->playOneShot(sfx, 2.0f);
}

}  // namespace game
