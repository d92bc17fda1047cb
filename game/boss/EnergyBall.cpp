#include "game/boss/EnergyBall.h"

#include "game/WiredComponent.h"
#include "game/player/PlayerCtrl.h"
#include "game/player/PlayerNames.h"

namespace game {

namespace {
constexpr float kDamage = 0.2f;    // player HP per touch
constexpr float kLifetime = 4.0f;  // seconds until the ball bursts by itself
}  // namespace

void EnergyBall::describe(sb::TypeBuilder<EnergyBall>& t) {
    t.field("PC", &EnergyBall::PC).field("EBDead", &EnergyBall::EBDead);
    t.operation("DestroyEffect", &EnergyBall::DestroyEffect).operation("NDead", &EnergyBall::NDead);
}

void EnergyBall::onStart() {
    PC = find(object::kTavi);
    invoke("NDead", kLifetime);
}

void EnergyBall::onContact(const sb::Contact& contact) {
    const std::string_view tag = contact.otherTag;
    if (tag == tag::kPlayer) {
        DestroyEffect();
        // The removal waits for the end of the step, so the damage still lands.
        destroy(gameObject());
        if (auto* player = wiredComponent<PlayerCtrl>(PC)) player->HP -= kDamage;
    }
    if (tag == tag::kShield) {
        DestroyEffect();
        destroy(gameObject());
    }
}

void EnergyBall::DestroyEffect() {
    if (EBDead) spawn(EBDead, transform().position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void EnergyBall::NDead() {
    DestroyEffect();
    destroy(gameObject());
}

}  // namespace game
