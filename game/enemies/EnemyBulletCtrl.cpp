/*
 * The bullet gets its push at start and then acts only on contacts, where the other side's tag
 * picks the outcome. Player and wall share one effect, the shield has its own, and each of the
 * three removes the bullet. Contacts with other tags leave it flying.
 */
#include "game/enemies/EnemyBulletCtrl.h"

#include "engine/physics/Rigidbody.h"
#include "game/WiredComponent.h"
#include "game/player/PlayerCtrl.h"
#include "game/player/PlayerNames.h"
#include "game/stages/StageNames.h"

namespace game {

void EnemyBulletCtrl::describe(sb::TypeBuilder<EnemyBulletCtrl>& t) {
    t.field("Damage", &EnemyBulletCtrl::Damage)
        .field("speed", &EnemyBulletCtrl::speed)
        .field("EnemyBulletDead", &EnemyBulletCtrl::EnemyBulletDead)
        .field("EnemyBulletDeadShield", &EnemyBulletCtrl::EnemyBulletDeadShield)
        .field("PC", &EnemyBulletCtrl::PC);
    t.operation("DestroyEffect", &EnemyBulletCtrl::DestroyEffect)
        .operation("DestroyEffectShield", &EnemyBulletCtrl::DestroyEffectShield);
}

void EnemyBulletCtrl::onStart() {
    // Without a Rigidbody the bullet gets no push and stays where it spawned unless something else
    // moves it.
    if (auto* body = gameObject().getComponent<sb::Rigidbody>())
        body->addForce(transform().forward() * speed);
    PC = find(object::kTavi);
}

void EnemyBulletCtrl::onContact(const sb::Contact& contact) {
    const std::string_view tag = contact.otherTag;
    if (tag == tag::kPlayer) {
        DestroyEffect();
        // The removal waits for the end of the step, so the damage still lands.
        destroy(gameObject());
        // Damage is read at the moment of the hit, so a change made in flight counts.
        if (auto* player = wiredComponent<PlayerCtrl>(PC)) player->HP -= Damage;
    }
    if (tag == tag::kShield) {
        DestroyEffectShield();
        destroy(gameObject());
    }
    if (tag == tag::kWall) {
        DestroyEffect();
        destroy(gameObject());
    }
}

void EnemyBulletCtrl::DestroyEffect() {
    // The quaternion is the identity (w = 1), so the effect appears unrotated whatever way the
    // bullet was flying.
    if (EnemyBulletDead)
        spawn(EnemyBulletDead, transform().position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void EnemyBulletCtrl::DestroyEffectShield() {
    if (EnemyBulletDeadShield)
        spawn(EnemyBulletDeadShield, transform().position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace game
