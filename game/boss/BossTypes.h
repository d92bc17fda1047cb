/*
 * Declares the call that registers the boss types, needing just a forward declaration of the
 * registry.
 */
#pragma once

namespace sb {
class TypeRegistry;
}

namespace game {

void registerBossTypes(sb::TypeRegistry& registry);

}  // namespace game
