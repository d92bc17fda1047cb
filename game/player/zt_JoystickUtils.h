#pragma once
// Where a touch lies in a canvas's world space.
#include <glm/glm.hpp>

namespace sb {
class Canvas;
}  // namespace sb

namespace game {

class zt_JoystickUtils {
  public:
    // The touch at touchIndex in this frame's touches; a touch index that names
    // no touch yields the origin.
    static glm::vec3 TouchPosition(const sb::Canvas& canvas, int touchIndex);
    // The same for a screen point (pixels, origin bottom left).
    static glm::vec3 ScreenToCanvas(const sb::Canvas& canvas, const glm::vec2& screen);
};

}  // namespace game
