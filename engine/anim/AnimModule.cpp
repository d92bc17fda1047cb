/*
 * Makes animator controllers loadable by name: registerAnimTypes adds the component type, and
 * installAnim gives the engine's assets a loader that turns a name into a parsed controller, or
 * returns null with the reason in err.
 */
#include "engine/anim/AnimModule.h"

#include <cctype>
#include <fstream>
#include <sstream>

#include "engine/anim/AnimationController.h"
#include "engine/anim/AnimatorLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/JsonReader.h"

namespace sb {

void registerAnimTypes(TypeRegistry& registry) {
    registry.add<AnimationController>();
}

void installAnim(Engine& engine) {
    const std::string root = engine.config().dataRoot;
    // The lambda holds its own copy of root because it runs after installAnim has returned.
    engine.assets().addKind(
        AnimatorControllerAsset::assetKind,
        [root](const std::string& name, std::string& err) -> std::shared_ptr<void> {
            // Checked before the path is built, so a name holding '/' or '..' cannot lead out of
            // scenes/anim.
            if (!isPlainAssetName(name)) {
                err = "animator '" + name + "' is not a plain name (letters, digits, '_', '-')";
                return nullptr;
            }
            const std::string rel = "scenes/anim/" + name + ".json";
            std::ifstream in(root + "/" + rel, std::ios::binary);
            if (!in) {
                err = dataError(rel, "", "cannot open it");
                return nullptr;
            }
            std::stringstream text;
            text << in.rdbuf();
            // Errors name the file relative to the data root.
            auto controller = anim::parseAnimatorController(text.str(), rel, err);
            if (!controller) return nullptr;
            auto asset = std::make_shared<AnimatorControllerAsset>();
            asset->controller = std::move(controller);
            return asset;
        });
}

}  // namespace sb
