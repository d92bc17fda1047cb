#include "engine/ui/Canvas.h"

#include <cmath>
#include <glm/common.hpp>

#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"

namespace sb {

float Canvas::scaleFactor() const {
    const float refHeight = referenceResolution.y;
    if (!(refHeight > 0.0f)) return 1.0f;  // a broken reference size must not divide by zero
    return static_cast<float>(engine().config().screenHeight) / refHeight;
}

glm::vec2 Canvas::canvasSize() const {
    // A canvas placed in the world (a health bar over a head) is as big as its
    // own rectangle, in its own units; only screen canvases take the screen's size.
    if (renderMode == CanvasRenderMode::WorldSpace)
        if (const auto* rect = gameObject().getComponent<RectTransform>()) return rect->sizeDelta;
    const EngineConfig& c = engine().config();
    return glm::vec2(static_cast<float>(c.screenWidth), static_cast<float>(c.screenHeight)) /
           scaleFactor();
}

void Canvas::safeInset(glm::vec2& min, glm::vec2& size) const {
    if (renderMode != CanvasRenderMode::ScreenSpaceOverlay) return;
    const SafeArea& a = engine().safeArea();
    const float s = scaleFactor();
    const glm::vec2 lo = glm::max(glm::vec2(a.left, a.bottom), glm::vec2(0.0f)) / s;
    const glm::vec2 hi = glm::max(glm::vec2(a.right, a.top), glm::vec2(0.0f)) / s;
    min += lo;
    size = glm::max(size - lo - hi, glm::vec2(0.0f));
}

Camera* Canvas::eventCamera() const {
    switch (renderMode) {
        case CanvasRenderMode::ScreenSpaceOverlay:
            return nullptr;
        case CanvasRenderMode::ScreenSpaceCamera:
            return worldCamera.get();
        case CanvasRenderMode::WorldSpace:
            if (Camera* cam = worldCamera.get()) return cam;
            return Camera::main(scene());
    }
    return nullptr;
}

bool Canvas::isRoot() const {
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().getComponent<Canvas>()) return false;
    return true;
}

void Canvas::placeOnScreen() {
    if (!isRoot() || renderMode == CanvasRenderMode::WorldSpace) return;
    Transform& t = transform();
    Camera* cam = eventCamera();
    if (!cam) {
        const EngineConfig& c = engine().config();
        const float s = scaleFactor();
        t.setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        t.setPosition({0.5f * c.screenWidth, 0.5f * c.screenHeight, 0.0f});
        t.setLocalScale({s, s, s});
        return;
    }
    const Transform& ct = cam->transform();
    // The view's height at planeDistance, in world units, spread over the canvas height.
    const float viewHeight = 2.0f * planeDistance * std::tan(0.5f * glm::radians(cam->fieldOfView));
    const float s = viewHeight / canvasSize().y;
    t.setRotation(ct.rotation());
    t.setPosition(ct.position() + ct.forward() * planeDistance);
    t.setLocalScale({s, s, s});
}

void Canvas::onCreate() {
    placeOnScreen();
    if (auto* events = scene().service<EventSystem>()) events->addCanvas(*this);
}

void Canvas::describe(TypeBuilder<Canvas>& t) {
    t.field("renderMode", &Canvas::renderMode)
        .field("worldCamera", &Canvas::worldCamera)
        .field("planeDistance", &Canvas::planeDistance)
        .field("sortingOrder", &Canvas::sortingOrder)
        // The canvas scales the screen by it: a size of a pixel or more.
        .field("referenceResolution", &Canvas::referenceResolution, atLeast(1));
    t.property("scaleFactor", [](const Canvas& c) { return c.scaleFactor(); });
}

}  // namespace sb
