/*
 * Spawns the shield and its companion at one shared place and turn, on a call by name rather than
 * from a frame update.
 */
#include "game/enemies/EnemyShieldCtrl.h"

#include "game/player/PlayerNames.h"

namespace game {

void EnemyShieldCtrl::describe(sb::TypeBuilder<EnemyShieldCtrl>& t) {
    t.field("EShield", &EnemyShieldCtrl::EShield)
        .field("ESD", &EnemyShieldCtrl::ESD)
        .field("ShieldPos", &EnemyShieldCtrl::ShieldPos)
        .field("Player", &EnemyShieldCtrl::Player);
    t.operation("ActiveShield", &EnemyShieldCtrl::ActiveShield);
}

void EnemyShieldCtrl::onStart() {
    Player = find(object::kPlayerCenter);
}

void EnemyShieldCtrl::ActiveShield() {
    // With no ShieldPos set, both appear at the enemy's own position and rotation.
    const sb::Transform& at = ShieldPos ? ShieldPos->transform() : transform();
    spawn(EShield, at.position(), at.rotation());
    spawn(ESD, at.position(), at.rotation());
}

}  // namespace game
