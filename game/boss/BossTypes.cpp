/*
 * Enters the boss fight's classes in the type registry the caller passes in, one add call for
 * each. Another class for this group needs its header included here and its own add call.
 */
#include "game/boss/BossTypes.h"

#include "engine/core/TypeInfo.h"
#include "game/boss/EnemyBoss1.h"
#include "game/boss/EnemyBoss1Attack1Ctrl.h"
#include "game/boss/EnemyBoss1Attack2Ctrl.h"
#include "game/boss/EnemyBoss1Attack3Ctrl.h"
#include "game/boss/EnemyBoss1DieSfx.h"
#include "game/boss/EnemyBoss1SpawnEnemy.h"
#include "game/boss/EnergyBall.h"

namespace game {

void registerBossTypes(sb::TypeRegistry& registry) {
    registry.add<EnemyBoss1>();
    registry.add<EnemyBoss1DieSfx>();
    registry.add<EnemyBoss1Attack1Ctrl>();
    registry.add<EnemyBoss1Attack2Ctrl>();
    registry.add<EnemyBoss1Attack3Ctrl>();
    registry.add<EnergyBall>();
    registry.add<EnemyBoss1SpawnEnemy>();
}

}  // namespace game
