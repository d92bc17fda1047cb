#pragma once
// A perspective camera; the first active one draws the world.
#include "engine/core/Component.h"
#include "engine/core/FieldTraits.h"

namespace sb {

class Camera : public Component {
    SB_COMPONENT(Camera)
  public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.1f;      // world units
    float farClip = 500.0f;     // world units
    Color clearColor{0.45f, 0.62f, 0.82f, 1.0f};

    // Matrices for the engine's left-handed world (+z forward), as OpenGL wants.
    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix(float aspect) const;
    // Screen pixels (origin bottom left) to a world ray; the screen is the
    // engine's screen size.
    void screenPointToRay(const glm::vec2& screen, glm::vec3& origin, glm::vec3& direction) const;
    // World point to screen pixels; z is the distance along the view (negative: behind).
    glm::vec3 worldToScreenPoint(const glm::vec3& world) const;
    // The first enabled camera on an active object, in the scene's order.
    static Camera* main(Scene& scene);

    void onCreate() override;
    void onDestroy() override;
};

}  // namespace sb
