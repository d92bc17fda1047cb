/*
 * Each frame onUpdate runs the step that fits ES: Idle looks for the player, Move chases and
 * checks the attack range, and Attack does nothing until DistanceCheck is called from outside.
 * Bullet contacts lower hp on a separate path and lead to die, which leaves ES alone; onUpdate
 * then sees the low hp and holds speed and detection at zero. The differences between enemy types
 * come in through kind_.
 */
#include "game/enemies/GroundEnemy.h"

#include <limits>

#include "engine/core/Time.h"
#include "game/AnimWiring.h"
#include "game/WiredComponent.h"
#include "game/enemies/EnemyBody.h"
#include "game/enemies/EnemyMotion.h"
#include "game/player/PlayerNames.h"
#include "game/stages/EnemyCountManager.h"
#include "game/stages/StageManager.h"
#include "game/stages/StageNames.h"

namespace game {

namespace {
constexpr sb::AnimParameter kMove{"Move", sb::anim::ParameterKind::Bool};
constexpr sb::AnimParameter kDie{"EDie", sb::anim::ParameterKind::Trigger};
constexpr float kHitFindRange = 100.0f;  // units: a shot enemy sees the whole arena
constexpr float kAct1Cooldown = 5.0f;    // seconds between action-1 spawns
constexpr float kRemoveDelay = 3.0f;     // seconds from death to removal
}  // namespace

sb::AnimParameter GroundEnemy::attackParameter() const {
    return {kind_.attackBool, sb::anim::ParameterKind::Bool};
}

bool GroundEnemy::checkLoaded(std::string& err) const {
    // The attack bool's name depends on the kind, so this list is built per enemy instead of being
    // a constant.
    const auto uses = {kMove, kDie, attackParameter()};
    return drives(gameObject().getComponent<sb::AnimationController>(), "its own", uses, err) &&
           drives(anim.get(), "anim", uses, err);
}

void GroundEnemy::onCreate() {
    hp = Maxhp;
}

void GroundEnemy::onStart() {
    SM = find(object::kStageManager);
    EC = find(object::kEnemyCount);
    setSolid(true);
    sb::GameObject* center = find(object::kPlayerCenter);
    Player = center;
    anim = gameObject().getComponent<sb::AnimationController>();
    // Only raises the flag, so an act1Safe set in the data survives a false act1Allow.
    if (act1Allow) act1Safe = true;
}

void GroundEnemy::onUpdate() {
    if (hp <= 0.0f) {
        // With a range of 0 no distance counts as seen, so a DistanceCheck called after death puts
        // the enemy in Idle with Speed 0.
        FindRange = 0.0f;
        Speed = 0.0f;
        setAttackBool(false);
        whileDead();
    }
    if (Img) Img->setFillAmount(hp);
    switch (ES) {
        case EnemyState::Move:
            // The range check comes last so that it measures from where this frame's step ended.
            Acting1();
            MoveUpdate();
            AttackRangeCheck();
            break;
        case EnemyState::Idle:
            DistanceCheck();
            break;
        default:
            break;
    }
}

float GroundEnemy::distanceToPlayer() const {
    // Without a player there is nothing to see: treated as out of every range.
    if (!Player) return std::numeric_limits<float>::infinity();
    return glm::distance(Player->transform().position(), transform().position());
}

void GroundEnemy::setAttackBool(bool value) {
    if (anim) anim->setBool(attackParameter(), value);
}

void GroundEnemy::DistanceCheck() {
    setAttackBool(false);
    Speed = MoveSpeed;
    // The infinity returned for a missing player passes this test for any finite FindRange, so the
    // enemy idles.
    if (distanceToPlayer() >= FindRange) {
        ES = EnemyState::Idle;
        if (anim) anim->setBool(kMove, false);
        Speed = 0.0f;
    } else {
        ES = EnemyState::Move;
        if (anim) anim->setBool(kMove, true);
        Speed = MoveSpeed;
    }
}

void GroundEnemy::MoveUpdate() {
    if (!Player) return;
    chaseStep(transform(), Player->transform().position(), Speed, time().deltaTime);
}

void GroundEnemy::AttackRangeCheck() {
    // The state test makes repeated calls harmless once the enemy is already in Attack.
    if (distanceToPlayer() < kind_.attackRange && ES != EnemyState::Attack) {
        Speed = 0.0f;
        ES = EnemyState::Attack;
        setAttackBool(true);
        if (anim) anim->setBool(kMove, false);
    }
}

void GroundEnemy::Acting1() {
    if (!act1Safe) return;
    // The cool-down starts even when act1 is empty and nothing spawns.
    startRoutine("Act1IE", Act1IE());
    const sb::Transform& at = act1Pos ? act1Pos->transform() : transform();
    if (act1) spawn(act1, at.position(), at.rotation());
}

sb::Routine GroundEnemy::Act1IE() {
    act1Safe = false;
    co_await sb::WaitSeconds{kAct1Cooldown};
    act1Safe = true;
}

void GroundEnemy::onContact(const sb::Contact& contact) {
    if (contact.otherTag != tag::kBullet || dead_) return;
    // Raised before the damage is counted, so an idle enemy that survives gives chase at its next
    // check if the player is within 100 units.
    FindRange = kHitFindRange;
    hp -= kind_.hitDamage;
    if (hp <= 0.0f) die();
}

void GroundEnemy::die() {
    // onContact tests this flag, so later bullets cannot lower the two counters again.
    dead_ = true;
    if (auto* count = wiredComponent<EnemyCountManager>(EC)) count->Count -= 1;
    if (auto* manager = wiredComponent<StageManager>(SM)) manager->Count -= 1;
    DestroyEffect();
    if (anim) anim->setTrigger(kDie);
    setSolid(false);
    destroy(gameObject(), kRemoveDelay);
}

void GroundEnemy::DestroyEffect() {
    spawnEffects(*this, {&ED1, &ED2, &ED3}, Diepos ? Diepos->transform() : transform());
}

void GroundEnemy::setSolid(bool solid) {
    // The game:: prefix is needed: inside the class the plain name finds the one-argument member,
    // which hides the free function.
    game::setSolid(gameObject(), solid, kind_.boxCollider ? BodyShape::Box : BodyShape::Capsule);
}

}  // namespace game
