/*
 * Declares the single call that registers the enemy components.
 */
#pragma once

namespace sb {
class TypeRegistry;
}

namespace game {

void registerEnemyTypes(sb::TypeRegistry& registry);

}  // namespace game
