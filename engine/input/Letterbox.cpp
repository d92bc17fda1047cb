#include "engine/input/Letterbox.h"

#include <algorithm>
#include <glm/common.hpp>

namespace sb::input {

Viewport letterboxViewport(int drawableWidth, int drawableHeight) {
    const int width = std::max(drawableWidth, 1);
    const int height = std::max(drawableHeight, 1);
    // In 64 bits: width * 9 overflows int on no real screen, but costs nothing to avoid.
    const long long wide = static_cast<long long>(width) * kNarrowestAspectHeight;
    const long long tall = static_cast<long long>(height) * kNarrowestAspectWidth;
    if (wide >= tall) return {0, 0, width, height};
    // Rounded down so the viewport never pokes past the drawable.
    const int viewportHeight = std::max(1, static_cast<int>(wide / kNarrowestAspectWidth));
    return {0, (height - viewportHeight) / 2, width, viewportHeight};
}

bool toViewport(const Viewport& viewport, glm::vec2 drawable, glm::vec2& out) {
    out = drawable - glm::vec2(static_cast<float>(viewport.x), static_cast<float>(viewport.y));
    return out.x >= 0.0f && out.y >= 0.0f && out.x <= static_cast<float>(viewport.width) &&
           out.y <= static_cast<float>(viewport.height);
}

glm::vec2 clampToViewport(const Viewport& viewport, glm::vec2 point) {
    return glm::clamp(
        point, glm::vec2(0.0f),
        glm::vec2(static_cast<float>(viewport.width), static_cast<float>(viewport.height)));
}

}  // namespace sb::input
