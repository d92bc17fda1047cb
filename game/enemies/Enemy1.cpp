#include "game/enemies/Enemy1.h"

#include "game/enemies/EnemyAttackCtrl.h"

namespace game {

namespace {
constexpr GroundEnemyKind kKind{0.21f, 3.5f, "EAttack", false};
}  // namespace

Enemy1::Enemy1() : GroundEnemy(kKind) {
}

void Enemy1::describe(sb::TypeBuilder<Enemy1>& t) {
    describeGround(t, "AttackSpeed", &Enemy1::AttackSpeed);
}

void Enemy1::whileDead() {
    // The gun never fires again: its own update also stops its cool-down.
    if (auto* gun = gameObject().getComponent<EnemyAttackCtrl>()) {
        gun->fireSafe = false;
        gun->fireAllow = false;
    }
}

}  // namespace game
