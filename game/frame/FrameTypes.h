/*
 * Declares the call that adds the frame's component types to a registry.
 */
#pragma once

namespace sb {
// A forward declaration is enough, since the registry is only passed by reference.
class TypeRegistry;
}

namespace game {

void registerFrameTypes(sb::TypeRegistry& registry);

}  // namespace game
