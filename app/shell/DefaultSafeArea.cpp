/*
 * Gives windows wider than 2:1 equal side margins: 1600x720 gets 39.6 pixels each side, while
 * narrower or empty sizes keep the default area.
 */
#include "app/shell/DefaultSafeArea.h"

namespace sb::shell {

SafeArea defaultSafeArea(int width, int height) {
    SafeArea area;
    if (width <= 0 || height <= 0) return area;
    if (static_cast<float>(width) / static_cast<float>(height) <= kNotchedAspect) return area;
    area.left = area.right = kNotchMargin * static_cast<float>(height);
    return area;
}

}  // namespace sb::shell
