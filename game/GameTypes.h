#pragma once
// The game's component types, for the scene loader and the console.
namespace sb {
class TypeRegistry;
}

namespace sb {

void registerGameTypes(TypeRegistry& registry);

}  // namespace sb
