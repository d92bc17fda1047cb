/*
 * Each frame tests the player's distance, lets GunFire shoot if it may, then reads the owner's hp
 * again. The fireSafe flag is the gate between shots: GunFire returns while it is false, and the
 * CreatBullet routine lowers it, waits fireSpeed seconds and raises it.
 */
#include "game/enemies/EnemyAttackCtrl.h"

#include "game/enemies/Enemy1.h"
#include "game/player/PlayerNames.h"

namespace game {

namespace {
constexpr float kRange = 3.5f;       // units; fires strictly below
constexpr float kShotVolume = 2.0f;  // volume scale (1: the clip as made)
}  // namespace

void EnemyAttackCtrl::describe(sb::TypeBuilder<EnemyAttackCtrl>& t) {
    t.field("anim", &EnemyAttackCtrl::anim)
        .field("bullet", &EnemyAttackCtrl::bullet)
        .field("firePos", &EnemyAttackCtrl::firePos)
        .field("fireSpeed", &EnemyAttackCtrl::fireSpeed, sb::above(0))
        .field("fireAllow", &EnemyAttackCtrl::fireAllow)
        .field("fireSafe", &EnemyAttackCtrl::fireSafe)
        .field("Player", &EnemyAttackCtrl::Player)
        .field("sfx", &EnemyAttackCtrl::sfx)
        .field("AS", &EnemyAttackCtrl::AS)
        .field("HP", &EnemyAttackCtrl::HP);
    t.operation("GunFire", &EnemyAttackCtrl::GunFire);
}

// Gives 0 when no Enemy1 sits on the same object, which onUpdate then treats like a dead owner.
float EnemyAttackCtrl::ownerHp() const {
    const Enemy1* owner = gameObject().getComponent<Enemy1>();
    return owner ? owner->hp : 0.0f;
}

void EnemyAttackCtrl::onStart() {
    anim = gameObject().getComponent<sb::AnimationController>();
    Player = find(object::kPlayerCenter);
    HP = ownerHp();
    // Only raises the flag: with fireAllow false, a fireSafe already true in the loaded data stays
    // true.
    if (fireAllow) fireSafe = true;
}

void EnemyAttackCtrl::onUpdate() {
    if (Player && glm::distance(Player->transform().position(), transform().position()) < kRange)
        GunFire();
    HP = ownerHp();
    // A cool-down stopped during its wait never reaches the line that raises fireSafe, so the gun
    // stays shut.
    if (HP <= 0.0f) stopRoutine("CreatBullet");
}

void EnemyAttackCtrl::GunFire() {
    if (!fireSafe) return;
    startRoutine("CreatBullet", CreatBullet());
    const sb::Transform& at = firePos ? firePos->transform() : transform();
    spawn(bullet, at.position(), at.rotation());
    if (AS) AS->playOneShot(sfx, kShotVolume);
}

sb::Routine EnemyAttackCtrl::CreatBullet() {
    fireSafe = false;
    co_await sb::WaitSeconds{fireSpeed};
    fireSafe = true;
}

}  // namespace game
