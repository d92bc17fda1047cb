#pragma once
// The scene's sun: a directional light shining along its object's forward axis,
// plus the ambient light that fills the shadows.
#include "engine/core/Component.h"
#include "engine/core/FieldTraits.h"

namespace sb {

class Light : public Component {
    SB_COMPONENT(Light)
  public:
    Color color{1.0f, 0.96f, 0.88f, 1.0f};
    float intensity = 1.0f;  // multiplies color
    Color ambientColor{0.36f, 0.40f, 0.48f, 1.0f};

    // The way the light travels (unit length, world space).
    glm::vec3 direction() const { return transform().forward(); }
    // The first active, enabled light of the scene, or null.
    static Light* main(Scene& scene);
};

}  // namespace sb
