/*
 * Registers the type-3 bullet under its own type. The class declares no members itself, so the
 * fields and operations listed here are inherited from EnemyBulletCtrl.
 */
#include "game/enemies/Enemy3BulletCtrl.h"

namespace game {

void Enemy3BulletCtrl::describe(sb::TypeBuilder<Enemy3BulletCtrl>& t) {
    t.field("Damage", &Enemy3BulletCtrl::Damage)
        .field("speed", &Enemy3BulletCtrl::speed)
        .field("EnemyBulletDead", &Enemy3BulletCtrl::EnemyBulletDead)
        .field("EnemyBulletDeadShield", &Enemy3BulletCtrl::EnemyBulletDeadShield)
        .field("PC", &Enemy3BulletCtrl::PC);
    t.operation("DestroyEffect", &Enemy3BulletCtrl::DestroyEffect)
        .operation("DestroyEffectShield", &Enemy3BulletCtrl::DestroyEffectShield);
}

}  // namespace game
