/*
 * Makes the scene components known to a type registry and wires their shared services into the
 * engine. Material requests go through a loader that reads one JSON file on first use and then
 * looks names up in the library it filled, while a factory gives a scene its own particle seed
 * service.
 */
#include "engine/scene/SceneModule.h"

#include "engine/core/Engine.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Lifetime.h"
#include "engine/scene/Light.h"
#include "engine/scene/MaterialLibrary.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/ParticleSeeds.h"
#include "engine/scene/ParticleSystem.h"

namespace sb {

void registerSceneTypes(TypeRegistry& registry) {
    registry.add<Camera>();
    registry.add<Lifetime>();
    registry.add<Light>();
    registry.add<MeshRenderer>();
    registry.add<ParticleSystem>();
}

void installScene(Engine& engine) {
    // Shared ownership: the asset loader below captures its own copy, so the library stays alive
    // for as long as that loader does.
    auto library = std::make_shared<MaterialLibrary>();
    engine.setModule<MaterialLibrary>(library);
    const std::string path = engine.config().dataRoot + "/scenes/materials.json";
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
}

}  // namespace sb
