#pragma once
// The root of an interface: how its elements reach the screen.
//
// Placement, redone when the canvas enters, when the screen size changes, and for
// a camera canvas every frame (it follows its camera):
//   ScreenSpaceOverlay: the canvas sits at the screen's centre, in screen pixels
//     (z = 0), scaled by scaleFactor, so its children's world positions are pixels.
//   ScreenSpaceCamera: the canvas faces worldCamera planeDistance in front of it,
//     scaled to fill the view. Without a camera it is placed as an overlay.
//   WorldSpace: the transform from the scene stays; pointers see it through
//     worldCamera, or the main camera when none is set.
#include "engine/core/Component.h"
#include "engine/ui/NamedEnumTraits.h"

namespace sb {

class Camera;

enum class CanvasRenderMode {
    ScreenSpaceOverlay,  // drawn over the screen; world space is screen pixels, z = 0
    ScreenSpaceCamera,   // a plane in front of worldCamera, planeDistance away
    WorldSpace           // a plane placed in the world by its transform
};

inline constexpr const char* kCanvasRenderModeNames[] = {"ScreenSpaceOverlay", "ScreenSpaceCamera",
                                                         "WorldSpace"};
template <>
struct FieldTraits<CanvasRenderMode>
    : NamedEnumTraits<CanvasRenderMode, kCanvasRenderModeNames, 3> {};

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
    // The screen in canvas units: the rectangle the canvas's children anchor to.
    glm::vec2 canvasSize() const;
    // Shrinks the rectangle the children anchor to (lower-left corner and size, canvas units)
    // by the screen's safe area; only an overlay canvas, which covers the screen, does.
    void safeInset(glm::vec2& min, glm::vec2& size) const;
    // The camera pointers see this canvas through; null: screen pixels (overlay).
    Camera* eventCamera() const;
    // Not inside another canvas: it places itself and takes pointers on its own.
    bool isRoot() const;
    // Puts the canvas's transform where its render mode says (see above).
    void placeOnScreen();

    void onCreate() override;
};

}  // namespace sb
