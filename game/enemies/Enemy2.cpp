/*
 * Passes GroundEnemy the constants of a shield bearer, with 3 as its range; the class overrides no
 * behaviour.
 */
#include "game/enemies/Enemy2.h"

namespace game {

namespace {
constexpr GroundEnemyKind kKind{0.11f, 3.0f, "EShield", false};
}  // namespace

Enemy2::Enemy2() : GroundEnemy(kKind) {
}

void Enemy2::describe(sb::TypeBuilder<Enemy2>& t) {
    describeGround(t, "ShieldSpeed", &Enemy2::ShieldSpeed);
}

}  // namespace game
