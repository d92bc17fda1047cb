#include "game/boss/EnergyBall.h"

#include <string_view>

#include "game/WiredComponent.h"
#include "game/player/PlayerCtrl.h"
#include "game/player/PlayerNames.h"

namespace game {

namespace {
constexpr float kDamage = 0.2f;                     // player HP per touch
constexpr float kLifetime = 4.0f;                   // seconds until the ball bursts by itself
constexpr std::string_view kShieldDome = "Shield";  // under the rig, beside "Tavi"
}  // namespace

void EnergyBall::describe(sb::TypeBuilder<EnergyBall>& t) {
    t.field("PC", &EnergyBall::PC).field("EBDead", &EnergyBall::EBDead);
    t.operation("DestroyEffect", &EnergyBall::DestroyEffect).operation("NDead", &EnergyBall::NDead);
}

void EnergyBall::onStart() {
    PC = find(object::kTavi);
    invoke("NDead", kLifetime);
}

bool EnergyBall::playerShielded() const {
    // The dome is the model's sibling under the character's rig, active while it is up.
    const sb::Transform* rig = PC ? PC->transform().parent() : nullptr;
    const sb::Transform* dome = rig ? rig->find(kShieldDome) : nullptr;
    return dome && dome->gameObject().activeInHierarchy();
}

void EnergyBall::onContact(const sb::Contact& contact) {
    const std::string_view tag = contact.otherTag;
    if (burst_ || (tag != tag::kPlayer && tag != tag::kShield)) return;
    // A ball set down on a shielded player touches the body and the dome in the same
    // step, in either order: the dome wins, and a ball bursts only once.
    burst_ = true;
    DestroyEffect();
    // The removal waits for the end of the step, so the damage still lands.
    destroy(gameObject());
    if (tag == tag::kPlayer && !playerShielded())
        if (auto* player = wiredComponent<PlayerCtrl>(PC)) player->HP -= kDamage;
}

void EnergyBall::DestroyEffect() {
    if (EBDead) spawn(EBDead, transform().position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void EnergyBall::NDead() {
    DestroyEffect();
    destroy(gameObject());
}

}  // namespace game
