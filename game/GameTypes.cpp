#include "game/GameTypes.h"

#include "engine/core/TypeInfo.h"
#include "engine/setup/EngineSetup.h"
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

const TypeRegistry& allComponentTypes() {
    static const TypeRegistry types = [] {
        TypeRegistry t;
        registerEngineTypes(t);
        registerGameTypes(t);
        return t;
    }();
    return types;
}

}  // namespace sb
