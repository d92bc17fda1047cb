/*
 * Launches the bullet with a single force and ends it on contact, chosen by the tag of what it
 * touched. Walls and both enemy tags share one pair of effects, while the shield has an effect of
 * its own. Other tags bring neither an effect nor the removal.
 */
#include "game/player/BulletCtrl.h"

#include "engine/physics/Rigidbody.h"
#include "game/enemies/EnemyNames.h"
#include "game/stages/StageNames.h"

namespace game {

void BulletCtrl::describe(sb::TypeBuilder<BulletCtrl>& t) {
    t.field("damage", &BulletCtrl::damage)
        .field("speed", &BulletCtrl::speed)
        .field("PlayerBulletDead", &BulletCtrl::PlayerBulletDead)
        .field("PlayerBulletDead2", &BulletCtrl::PlayerBulletDead2)
        .field("PlayerBulletDead3", &BulletCtrl::PlayerBulletDead3);
    t.operation("DestroyEffect", &BulletCtrl::DestroyEffect)
        .operation("DestroyEffect2", &BulletCtrl::DestroyEffect2);
}

void BulletCtrl::onStart() {
    // The force is applied once, because repeating it every frame would keep speeding the bullet
    // up. By the header's formula, a speed of 500 and a mass of 1 give 500 * 0.02 / 1 = 10 units
    // per second.
    if (auto* body = gameObject().getComponent<sb::Rigidbody>())
        body->addForce(transform().forward() * speed);
}

void BulletCtrl::onContact(const sb::Contact& contact) {
    // Each tag is tested on its own; the removal waits for the end of the step.
    const std::string_view tag = contact.otherTag;
    if (tag == tag::kWall) {
        DestroyEffect();
        destroy(gameObject());
    }
    if (tag == tag::kEShield) {
        DestroyEffect2();
        destroy(gameObject());
    }
    if (tag == tag::kEnemy1) {
        DestroyEffect();
        destroy(gameObject());
    }
    if (tag == tag::kEnemy5) {
        DestroyEffect();
        destroy(gameObject());
    }
}

void BulletCtrl::DestroyEffect() {
    // The quaternion takes w first, so this is the identity: effects keep the world's axes
    // whatever way the bullet was flying.
    const glm::quat none{1.0f, 0.0f, 0.0f, 0.0f};
    // Each template is optional, and the effects appear at the bullet's own position rather than
    // at the contact point.
    if (PlayerBulletDead) spawn(PlayerBulletDead, transform().position(), none);
    if (PlayerBulletDead2) spawn(PlayerBulletDead2, transform().position(), none);
}

void BulletCtrl::DestroyEffect2() {
    const glm::quat none{1.0f, 0.0f, 0.0f, 0.0f};
    if (PlayerBulletDead3) spawn(PlayerBulletDead3, transform().position(), none);
}

}  // namespace game
