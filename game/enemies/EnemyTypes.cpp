/*
 * Adds the enemy components to the type registry in one call, one line per concrete class. A new
 * enemy component needs both its include above and its own add line here.
 */
#include "game/enemies/EnemyTypes.h"

#include "engine/core/TypeInfo.h"
#include "game/enemies/EShieldSFX.h"
#include "game/enemies/Enemy1.h"
#include "game/enemies/Enemy2.h"
#include "game/enemies/Enemy3.h"
#include "game/enemies/Enemy3AttackCtrl2.h"
#include "game/enemies/Enemy3BulletCtrl.h"
#include "game/enemies/Enemy4.h"
#include "game/enemies/Enemy5.h"
#include "game/enemies/EnemyAttackCtrl.h"
#include "game/enemies/EnemyBulletCtrl.h"
#include "game/enemies/EnemyDieSfx.h"
#include "game/enemies/EnemyFootSfx.h"
#include "game/enemies/EnemyHitSfx.h"
#include "game/enemies/EnemyShieldCtrl.h"
#include "game/enemies/HitFlash.h"
#include "game/enemies/ParticleDead.h"
#include "game/enemies/ShieldDestroy.h"

namespace game {

// GroundEnemy is left out because it is only a base: its constructor is protected and wants a
// GroundEnemyKind, which Enemy1 to Enemy4 supply. Those four are therefore added one by one.
void registerEnemyTypes(sb::TypeRegistry& registry) {
    registry.add<EnemyBulletCtrl>();
    registry.add<Enemy1>();
    registry.add<Enemy2>();
    registry.add<Enemy3>();
    registry.add<Enemy4>();
    registry.add<Enemy5>();
    registry.add<EnemyAttackCtrl>();
    registry.add<Enemy3AttackCtrl2>();
    registry.add<Enemy3BulletCtrl>();
    registry.add<EnemyHitSfx>();
    registry.add<EnemyShieldCtrl>();
    registry.add<EShieldSFX>();
    registry.add<ShieldDestroy>();
    registry.add<EnemyDieSfx>();
    registry.add<EnemyFootSfx>();
    registry.add<ParticleDead>();
    registry.add<HitFlash>();
}

}  // namespace game
