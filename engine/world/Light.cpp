/*
 * Finds the scene's light by walking objects in scene order, and describes its fields.
 */
#include "engine/world/Light.h"

#include "engine/core/Scene.h"

namespace sb {

Light* Light::main(Scene& scene) {
    for (const auto& object : scene.objects()) {
        if (!object->activeInHierarchy() || object->isBeingRemoved()) continue;
        for (const auto& c : object->components()) {
            // Compares the exact type, which makes the static_cast valid; a type derived from
            // Light would not match.
            if (&c->type() == &Light::staticType() && c->enabled())
                return static_cast<Light*>(c.get());
        }
    }
    return nullptr;
}

void Light::describe(TypeBuilder<Light>& t) {
    t.field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("ambientColor", &Light::ambientColor);
}

}  // namespace sb
