/*
 * Gathers the engine's component types and the game's five groups into one registry.
 */
#include "game/GameTypes.h"

#include "engine/core/TypeInfo.h"
#include "engine/setup/EngineSetup.h"
#include "game/boss/BossTypes.h"
#include "game/enemies/EnemyTypes.h"
#include "game/frame/FrameTypes.h"
#include "game/player/PlayerTypes.h"
#include "game/stages/StageTypes.h"

namespace game {

void registerGameTypes(sb::TypeRegistry& registry) {
    registerFrameTypes(registry);
    registerPlayerTypes(registry);
    registerStageTypes(registry);
    registerEnemyTypes(registry);
    registerBossTypes(registry);
}

const sb::TypeRegistry& allComponentTypes() {
    // The lambda fills the registry before it becomes const. A function-local static is
    // initialised once, even with several threads calling, and the reference stays valid until the
    // program exits.
    static const sb::TypeRegistry types = [] {
        sb::TypeRegistry t;
        sb::registerEngineTypes(t);
        registerGameTypes(t);
        return t;
    }();
    return types;
}

}  // namespace game
