#pragma once
// The game's component types, for the scene loader and the console.
namespace sb {
class TypeRegistry;
}

namespace game {

void registerGameTypes(sb::TypeRegistry& registry);

// Every engine and game component type, registered on first use: what the game's engine
// is made with (the executable, the tests).
const sb::TypeRegistry& allComponentTypes();

}  // namespace game
