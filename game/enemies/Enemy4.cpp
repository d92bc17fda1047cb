/*
 * Passes GroundEnemy the constants of the heavy shield bearer; it shares "EShield" with Enemy2 but
 * has the longer range, 3.5.
 */
#include "game/enemies/Enemy4.h"

namespace game {

namespace {
constexpr GroundEnemyKind kKind{0.07f, 3.5f, "EShield", false};
}  // namespace

Enemy4::Enemy4() : GroundEnemy(kKind) {
}

void Enemy4::describe(sb::TypeBuilder<Enemy4>& t) {
    describeGround(t, "ShieldSpeed", &Enemy4::ShieldSpeed);
}

}  // namespace game
