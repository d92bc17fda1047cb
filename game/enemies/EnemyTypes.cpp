#include "game/enemies/EnemyTypes.h"

#include "engine/core/TypeInfo.h"
#include "game/enemies/EnemyBulletCtrl.h"

namespace game {

void registerEnemyTypes(sb::TypeRegistry& registry) {
    registry.add<EnemyBulletCtrl>();
}

}  // namespace game
