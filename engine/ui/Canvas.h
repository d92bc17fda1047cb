#pragma once
// The root of an interface: how its elements reach the screen.
#include "engine/core/Component.h"

namespace sb {

class Camera;

enum class CanvasRenderMode {
    ScreenSpaceOverlay,  // drawn over the screen; world space is screen pixels, z = 0
    ScreenSpaceCamera,   // a plane in front of worldCamera, planeDistance away
    WorldSpace           // a plane placed in the world by its transform
};

class Canvas : public Component {
    SB_COMPONENT(Canvas)
  public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;      // ScreenSpaceCamera
    float planeDistance = 10.0f;  // world units from the camera (ScreenSpaceCamera)
    int sortingOrder = 0;         // higher draws on top and takes pointers first
    // Reference resolution the layout is authored for; the canvas scales to the
    // screen by height (phones vary in width).
    glm::vec2 referenceResolution{1280.0f, 720.0f};

    // Pixels of the screen per canvas unit.
    float scaleFactor() const;
};

}  // namespace sb
