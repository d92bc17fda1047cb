/*
 * Turns touches and screen points into canvas world positions, the space in which VirtualStick
 * places its knob. TouchPosition looks up the touch and hands its pixel position to
 * ScreenToCanvas, which picks the conversion by render mode.
 */
#include "game/player/zt_JoystickUtils.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

glm::vec3 zt_JoystickUtils::TouchPosition(const sb::Canvas& canvas, int touchIndex) {
    const auto& touches = canvas.engine().input().touches();
    if (touchIndex < 0 || touchIndex >= static_cast<int>(touches.size())) return glm::vec3(0.0f);
    return ScreenToCanvas(canvas, touches[static_cast<size_t>(touchIndex)].position);
}

glm::vec3 zt_JoystickUtils::ScreenToCanvas(const sb::Canvas& canvas, const glm::vec2& screen) {
    switch (canvas.renderMode) {
        case sb::CanvasRenderMode::ScreenSpaceOverlay:
            return glm::vec3(screen, 0.0f);
        case sb::CanvasRenderMode::ScreenSpaceCamera: {
            auto* rect = canvas.gameObject().getComponent<sb::RectTransform>();
            glm::vec2 local{0.0f};
            if (!rect || !rect->screenPointToLocalPoint(screen, local)) return glm::vec3(0.0f);
            // The point is first found in the rectangle's own plane, then carried into world space
            // by the canvas transform.
            return canvas.transform().transformPoint(glm::vec3(local, 0.0f));
        }
        case sb::CanvasRenderMode::WorldSpace:
            break;
    }
    return glm::vec3(0.0f);
}

}  // namespace game
