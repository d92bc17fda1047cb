/*
 * Registers the concrete stage components with the engine's type registry. WaveBox and
 * StageWaveBox are absent because they are abstract: the lookups enemyTemplate and point are pure
 * virtual in WaveBox, and StageWaveBox does not define them. The five numbered boxes are therefore
 * listed one by one.
 */
#include "game/stages/StageTypes.h"

#include "engine/core/TypeInfo.h"
#include "game/stages/BoxHitBar.h"
#include "game/stages/BoxHitSfx.h"
#include "game/stages/EdgeArrow.h"
#include "game/stages/EnemyCountManager.h"
#include "game/stages/MonsterZoneCtrl.h"
#include "game/stages/Stage1BoxCtrl.h"
#include "game/stages/Stage2BoxCtrl.h"
#include "game/stages/Stage3BoxCtrl.h"
#include "game/stages/Stage4BoxCtrl.h"
#include "game/stages/Stage5BoxCtrl.h"
#include "game/stages/StageCount.h"
#include "game/stages/StageManager.h"

namespace game {

void registerStageTypes(sb::TypeRegistry& registry) {
    registry.add<BoxHitBar>();
    registry.add<BoxHitSfx>();
    registry.add<EdgeArrow>();
    registry.add<EnemyCountManager>();
    registry.add<StageCount>();
    registry.add<StageManager>();
    registry.add<Stage1BoxCtrl>();
    registry.add<Stage2BoxCtrl>();
    registry.add<Stage3BoxCtrl>();
    registry.add<Stage4BoxCtrl>();
    registry.add<Stage5BoxCtrl>();
    registry.add<MonsterZoneCtrl>();
}

}  // namespace game
