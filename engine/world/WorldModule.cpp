/*
 * Puts the world's component types into a registry, and gives an engine one material library and
 * three factories for scene services. The library is shared across the engine, while each factory
 * call makes a new service, owned by the scene passed in.
 */
#include "engine/world/WorldModule.h"

#include "engine/core/Engine.h"
#include "engine/world/Camera.h"
#include "engine/world/CameraList.h"
#include "engine/world/Lifetime.h"
#include "engine/world/Light.h"
#include "engine/world/MaterialLibrary.h"
#include "engine/world/MeshRenderer.h"
#include "engine/world/ParticleSeeds.h"
#include "engine/world/ParticleSystem.h"
#include "engine/world/SwingBone.h"
#include "engine/world/SwingBones.h"

namespace sb {

void registerWorldTypes(TypeRegistry& registry) {
    registry.add<Camera>();
    registry.add<Lifetime>();
    registry.add<Light>();
    registry.add<MeshRenderer>();
    registry.add<ParticleSystem>();
    registry.add<SwingBone>();
}

void installWorld(Engine& engine) {
    // Held jointly by the engine's module slot and the loader below, so both reach the same
    // materials.
    auto library = std::make_shared<MaterialLibrary>();
    engine.setModule<MaterialLibrary>(library);
    const std::string path = engine.config().dataRoot + "/scenes/materials.json";
    // The loader runs after this function has returned, so it captures its own copies of the
    // pointer and the path. Once the file is loaded, a request goes straight to the lookup by
    // name.
    engine.assets().addKind(
        Material::assetKind,
        [library, path](const std::string& name, std::string& err) -> std::shared_ptr<void> {
            // A broken file is read again at the next request, so a fix on disk is seen.
            if (!library->loaded() && !library->loadFile(path, "scenes/materials.json", err))
                return nullptr;
            return library->get(name, err);
        });
    engine.addServiceFactory(
        [](Scene& scene) { scene.addService(std::make_unique<ParticleSeeds>()); });
    engine.addServiceFactory(
        [](Scene& scene) { scene.addService(std::make_unique<CameraList>()); });
    engine.addServiceFactory(
        [](Scene& scene) { scene.addService(std::make_unique<SwingBones>()); });
}

}  // namespace sb
