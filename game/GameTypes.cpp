#include "game/GameTypes.h"

#include "game/boss/BossTypes.h"
#include "game/enemies/EnemyTypes.h"
#include "game/frame/FrameTypes.h"
#include "game/player/PlayerTypes.h"
#include "game/stages/StageTypes.h"

namespace sb {

void registerGameTypes(TypeRegistry& registry) {
    game::registerFrameTypes(registry);
    game::registerPlayerTypes(registry);
    game::registerStageTypes(registry);
    game::registerEnemyTypes(registry);
    game::registerBossTypes(registry);
}

}  // namespace sb
