#include "game/boss/BossTypes.h"

#include "engine/core/TypeInfo.h"

namespace game {

void registerBossTypes(sb::TypeRegistry& registry) { (void)registry; }

}  // namespace game
