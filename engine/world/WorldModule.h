#pragma once
// The world module: cameras, lights, mesh renderers, particle systems, swinging bones and the
// "material" asset kind (scenes/materials.json under the data root).
#include <memory>

namespace sb {

class Engine;
class MaterialLibrary;
class TypeRegistry;

void registerWorldTypes(TypeRegistry& registry);
// Adds the "material" asset kind and the per-scene particle seeds. The
// material file is read at the first material asked for; the library is also
// the engine module MaterialLibrary.
void installWorld(Engine& engine);

}  // namespace sb
