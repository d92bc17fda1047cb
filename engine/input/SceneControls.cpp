/*
 * Builds a callback that measures a named control on demand; it holds the engine by reference, so
 * the engine must outlive it.
 */
#include "engine/input/SceneControls.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"

namespace sb::input {

ElementLocator sceneControlLocator(Engine& engine) {
    return [&engine](const std::string& name, ControlElement& out) {
        Scene* scene = engine.scene();
        if (!scene) return false;
        GameObject* object = scene->find(name);
        if (!object) return false;
        const auto* rect = object->getComponent<RectTransform>();
        if (!rect) return false;
        const glm::vec4 r = rect->screenRect();
        out.object = object;
        // The rectangle is x, y, width, height: (10, 20, 200, 100) gives centre (110, 70) and
        // radius 50.
        out.centre = {r.x + 0.5f * r.z, r.y + 0.5f * r.w};
        out.radius = 0.5f * std::min(r.z, r.w);
        return true;
    };
}

}  // namespace sb::input
