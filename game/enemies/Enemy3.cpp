/*
 * Passes GroundEnemy the constants of the heavy gunner, with 4.7 as its range; the shooting is in
 * Enemy3AttackCtrl2.
 */
#include "game/enemies/Enemy3.h"

namespace game {

namespace {
constexpr GroundEnemyKind kKind{0.17f, 4.7f, "EAttack", true};
}  // namespace

Enemy3::Enemy3() : GroundEnemy(kKind) {
}

void Enemy3::describe(sb::TypeBuilder<Enemy3>& t) {
    describeGround(t, "AttackSpeed", &Enemy3::AttackSpeed);
}

}  // namespace game
