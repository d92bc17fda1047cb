/*
 * Declares the stage registration; the forward declaration spares includers the registry's header.
 */
#pragma once

namespace sb {
class TypeRegistry;
}

namespace game {

void registerStageTypes(sb::TypeRegistry& registry);

}  // namespace game
