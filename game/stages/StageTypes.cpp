#include "game/stages/StageTypes.h"

#include "engine/core/TypeInfo.h"
#include "game/stages/EnemyCountManager.h"
#include "game/stages/StageCount.h"
#include "game/stages/StageManager.h"

namespace game {

void registerStageTypes(sb::TypeRegistry& registry) {
    registry.add<EnemyCountManager>();
    registry.add<StageCount>();
    registry.add<StageManager>();
}

}  // namespace game
