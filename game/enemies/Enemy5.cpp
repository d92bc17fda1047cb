#include "game/enemies/Enemy5.h"

#include "engine/core/Time.h"
#include "game/AnimWiring.h"
#include "game/WiredComponent.h"
#include "game/enemies/EnemyBody.h"
#include "game/enemies/EnemyMotion.h"
#include "game/player/PlayerCtrl.h"
#include "game/player/PlayerNames.h"

namespace game {

namespace {
constexpr sb::AnimParameter kDie{"EDie", sb::anim::ParameterKind::Trigger};
constexpr float kLifetime = 8.0f;       // seconds from start to the burst
constexpr float kHitDamage = 0.5f;      // hp per player bullet: two kill
constexpr float kPlayerDamage = 0.13f;  // player HP per touch
}  // namespace

void Enemy5::describe(sb::TypeBuilder<Enemy5>& t) {
    t.field("ES", &Enemy5::ES)
        .field("anim", &Enemy5::anim)
        .field("Speed", &Enemy5::Speed)
        .field("MoveSpeed", &Enemy5::MoveSpeed)
        .field("FindRange", &Enemy5::FindRange)
        .field("Player", &Enemy5::Player)
        .field("hp", &Enemy5::hp)
        .field("Maxhp", &Enemy5::Maxhp)
        .field("Img", &Enemy5::Img)
        .field("ED1", &Enemy5::ED1)
        .field("ED2", &Enemy5::ED2)
        .field("ED3", &Enemy5::ED3)
        .field("ED4", &Enemy5::ED4)
        .field("Diepos", &Enemy5::Diepos)
        .field("PC", &Enemy5::PC);
    t.operation("DistanceCheck", &Enemy5::DistanceCheck)
        .operation("MoveUpdate", &Enemy5::MoveUpdate)
        .operation("DestroyEffect", &Enemy5::DestroyEffect);
}

bool Enemy5::checkLoaded(std::string& err) const {
    return drives(gameObject().getComponent<sb::AnimationController>(), "its own", {kDie}, err) &&
           drives(anim.get(), "anim", {kDie}, err);
}

void Enemy5::onCreate() {
    hp = Maxhp;
}

void Enemy5::onStart() {
    setSolid(gameObject(), true);
    Player = find(object::kPlayerCenter);
    anim = gameObject().getComponent<sb::AnimationController>();
    PC = find(object::kTavi);
    invoke("DestroyEffect", kLifetime);
    // The removal waits in a routine rather than a timed removal: timed removals
    // can fall due in a physics step, before the frame's delayed calls, and the
    // minion would go without its burst. The routine ends in the same frame as
    // the delayed call, and removal at once waits for the end of that frame.
    startRoutine("Expire", Expire());
}

sb::Routine Enemy5::Expire() {
    co_await sb::WaitSeconds{kLifetime};
    destroy(gameObject());
}

void Enemy5::onUpdate() {
    if (hp <= 0.0f) {
        FindRange = 0.0f;
        Speed = 0.0f;
    }
    if (Img) Img->setFillAmount(hp);
    if (ES == EnemyState::Move)
        MoveUpdate();
    else if (ES == EnemyState::Idle)
        DistanceCheck();
}

void Enemy5::DistanceCheck() {
    Speed = MoveSpeed;
    const bool seen =
        Player && glm::distance(Player->transform().position(), transform().position()) < FindRange;
    if (!seen) {
        ES = EnemyState::Idle;
        Speed = 0.0f;
    } else {
        ES = EnemyState::Move;
        Speed = MoveSpeed;
    }
}

void Enemy5::MoveUpdate() {
    if (Player) chaseStep(transform(), Player->transform().position(), Speed, time().deltaTime);
}

void Enemy5::onContact(const sb::Contact& contact) {
    if (burst) return;
    const std::string_view tag = contact.otherTag;
    if (tag == tag::kBullet) {
        hp -= kHitDamage;
        if (hp <= 0.0f) {
            FindRange = 0.0f;
            burstAway();
            if (anim) anim->setTrigger(kDie);
            setSolid(gameObject(), false);
        }
    }
    if (burst) return;
    if (tag == tag::kPlayer) {
        burstAway();
        if (auto* player = wiredComponent<PlayerCtrl>(PC)) player->HP -= kPlayerDamage;
    }
    if (tag == tag::kShield) burstAway();
}

void Enemy5::burstAway() {
    burst = true;
    DestroyEffect();
    destroy(gameObject());
}

void Enemy5::DestroyEffect() {
    spawnEffects(*this, {&ED1, &ED2, &ED3}, Diepos ? Diepos->transform() : transform());
}

}  // namespace game
