/*
 * Runs the boss from start to death through named timers and animation triggers. onStart queues
 * the three attacks, and an attack method does little beyond setting a trigger; the bullets, the
 * gate minion and the energy balls come from the three attack control components, whose methods
 * the animation clips call by name. Bullet contacts lower hp, onUpdate passes it to the bar, and
 * the hit that brings it to 0 or below runs die(). From then on the dead flag shuts out later hits
 * while the object waits for its removal.
 */
#include "game/boss/EnemyBoss1.h"

#include "game/AnimWiring.h"
#include "game/WiredComponent.h"
#include "game/enemies/EnemyBody.h"
#include "game/player/PlayerNames.h"
#include "game/stages/StageManager.h"
#include "game/stages/StageNames.h"

namespace game {

namespace {
constexpr sb::AnimParameter kDie{"EDie", sb::anim::ParameterKind::Trigger};
constexpr sb::AnimParameter kAttack1{"BAttack1", sb::anim::ParameterKind::Trigger};
constexpr sb::AnimParameter kAttack2{"BAttack2", sb::anim::ParameterKind::Trigger};
constexpr sb::AnimParameter kAttack3{"BAttack3", sb::anim::ParameterKind::Trigger};
constexpr float kHitDamage = 0.003f;  // HP per player bullet: 334 hits from a full bar
constexpr int kDeathCount = 600;      // taken off the progression count at death
constexpr float kRemoveDelay = 5.0f;  // seconds from death to removal
// Volume scales (1: the clip as made).
constexpr float kAttackVolume = 1.0f;
constexpr float kDeathVolume = 3.0f;
// Repeating timers, seconds from the boss's start: first call, then period.
constexpr float kAttack1First = 10.0f, kAttack1Period = 18.0f;
constexpr float kAttack2First = 20.0f, kAttack2Period = 35.0f;
constexpr float kAttack3First = 35.0f, kAttack3Period = 50.0f;
}  // namespace

void EnemyBoss1::describe(sb::TypeBuilder<EnemyBoss1>& t) {
    t.field("anim", &EnemyBoss1::anim)
        .field("hp", &EnemyBoss1::hp)
        .field("Maxhp", &EnemyBoss1::Maxhp)
        .field("Img", &EnemyBoss1::Img)
        .field("ED1", &EnemyBoss1::ED1)
        .field("ED2", &EnemyBoss1::ED2)
        .field("ED3", &EnemyBoss1::ED3)
        .field("ED4", &EnemyBoss1::ED4)
        .field("Diepos", &EnemyBoss1::Diepos)
        .field("sfx1", &EnemyBoss1::sfx1)
        .field("AS1", &EnemyBoss1::AS1)
        .field("sfxD", &EnemyBoss1::sfxD)
        .field("ASD", &EnemyBoss1::ASD)
        .field("A3BE", &EnemyBoss1::A3BE)
        .field("SM", &EnemyBoss1::SM);
    // The attack names are the same strings that onStart and die() pass to the timer calls, so a
    // rename has to change them together.
    t.operation("Attack1", &EnemyBoss1::Attack1)
        .operation("Attack2", &EnemyBoss1::Attack2)
        .operation("Attack3", &EnemyBoss1::Attack3)
        .operation("DestroyEffect", &EnemyBoss1::DestroyEffect);
}

bool EnemyBoss1::checkLoaded(std::string& err) const {
    // onStart swaps anim for the boss's own controller, so the wired one and the own one are both
    // tested for the four triggers. The && skips the second test once the first has failed.
    const auto uses = {kDie, kAttack1, kAttack2, kAttack3};
    return drives(gameObject().getComponent<sb::AnimationController>(), "its own", uses, err) &&
           drives(anim.get(), "anim", uses, err);
}

void EnemyBoss1::onCreate() {
    hp = Maxhp;
}

void EnemyBoss1::onStart() {
    SM = find(object::kStageManager);
    setSolid(gameObject(), true);
    anim = gameObject().getComponent<sb::AnimationController>();
    // Calls fall at 10, 28, 46 s for attack 1, at 20, 55, 90 s for attack 2 and at 35, 85, 135 s
    // for attack 3.
    invokeRepeating("Attack1", kAttack1First, kAttack1Period);
    invokeRepeating("Attack2", kAttack2First, kAttack2Period);
    invokeRepeating("Attack3", kAttack3First, kAttack3Period);
}

void EnemyBoss1::onUpdate() {
    // The bar gets hp undivided by Maxhp, so a full fill of 1.0 corresponds to a Maxhp of 1.
    if (Img) Img->setFillAmount(hp);
}

void EnemyBoss1::onContact(const sb::Contact& contact) {
    if (dead || contact.otherTag != tag::kBullet) return;
    hp -= kHitDamage;
    if (hp > 0.0f) return;
    die();
}

void EnemyBoss1::die() {
    // Set before anything else, so that die() runs once and the count is lowered once.
    dead = true;
    // The object stays for another 5 s, so the timers must go now: after a death at 26 s, attack 1
    // would otherwise still start at 28 s.
    cancelInvoke("Attack1");
    cancelInvoke("Attack2");
    cancelInvoke("Attack3");
    // A count of 1111 becomes 511, which no longer matches the value the minion spawner waits for.
    // Without a manager the rest of the death still runs.
    if (auto* manager = wiredComponent<StageManager>(SM)) manager->Count -= kDeathCount;
    if (ASD) ASD->playOneShot(sfxD, kDeathVolume);
    DestroyEffect();
    if (anim) anim->setTrigger(kDie);
    setSolid(gameObject(), false);
    destroy(gameObject(), kRemoveDelay);
}

void EnemyBoss1::Attack1() {
    if (AS1) AS1->playOneShot(sfx1, kAttackVolume);
    if (anim) anim->setTrigger(kAttack1);
}

void EnemyBoss1::Attack2() {
    if (anim) anim->setTrigger(kAttack2);
}

void EnemyBoss1::Attack3() {
    spawn(A3BE, transform().position(), transform().rotation());
    if (anim) anim->setTrigger(kAttack3);
}

void EnemyBoss1::DestroyEffect() {
    // Without a place for them none of the four effects appears, but die() carries on.
    if (!Diepos) return;
    spawnEffects(*this, {&ED1, &ED2, &ED3, &ED4}, Diepos->transform());
}

}  // namespace game
