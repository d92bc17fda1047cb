/*
 * Switches the shield on and off by changing three things together: the damage in the enemy
 * bullet's template, the shield object and a spawned effect. Onclick makes the change and starts
 * the ShieldActive routine, which waits and then undoes it.
 */
#include "game/player/ShieldCtrl.h"

#include "game/enemies/EnemyBulletCtrl.h"
#include "game/player/PlayerNames.h"

namespace game {

namespace {
// Shorter than ShieldCooltime's default of 10 seconds, so with those defaults the shield has
// dropped before its button comes back on.
constexpr float kShieldSeconds = 5.0f;
constexpr float kBulletDamage = 0.11f;  // HP a basic bullet takes with the shield down
}  // namespace

void ShieldCtrl::describe(sb::TypeBuilder<ShieldCtrl>& t) {
    t.field("SBE", &ShieldCtrl::SBE)
        .field("SDE", &ShieldCtrl::SDE)
        .field("Shield", &ShieldCtrl::Shield)
        .field("Player", &ShieldCtrl::Player)
        .field("E1B", &ShieldCtrl::E1B);
    t.operation("Onclick", &ShieldCtrl::Onclick);
}

// Does nothing if the template is unset or has no EnemyBulletCtrl.
void ShieldCtrl::setBulletDamage(float damage) {
    sb::GameObject* tmpl = E1B.get();
    if (auto* bulletCtrl = tmpl ? tmpl->getComponent<EnemyBulletCtrl>() : nullptr)
        bulletCtrl->Damage = damage;
}

void ShieldCtrl::onStart() {
    // The shield writes into the template itself, so the start puts the normal damage there
    // whatever it held.
    setBulletDamage(kBulletDamage);
    if (Shield) Shield->setActive(false);
    Player = find(object::kPlayerCenter);
}

void ShieldCtrl::Onclick() {
    setBulletDamage(0.0f);
    if (Player) spawn(SBE, Player->transform().position(), Player->transform().rotation());
    if (Shield) Shield->setActive(true);
    startRoutine("ShieldActive", ShieldActive());
}

sb::Routine ShieldCtrl::ShieldActive() {
    // Each press runs its own drop, 5 s after that press; nothing stops them.
    co_await sb::WaitSeconds{kShieldSeconds};
    setBulletDamage(kBulletDamage);
    // The identity rotation: this effect ignores the player's facing, while the one in Onclick
    // follows it.
    if (Player) spawn(SDE, Player->transform().position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (Shield) Shield->setActive(false);
}

}  // namespace game
