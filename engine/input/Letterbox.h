#pragma once
// The part of the drawable the game is drawn in. The interface is laid out for
// landscape phones from 16:9 to 21:9; a narrower drawable (portrait, square,
// 4:3) gets the largest centred 16:9 viewport with black bars above and below.
// Wider drawables use the whole drawable: the interface anchors hold there.
#include <glm/vec2.hpp>

namespace sb::input {

// Pixels of the drawable, origin bottom-left.
struct Viewport {
    int x = 0, y = 0;
    int width = 1, height = 1;
    bool operator==(const Viewport&) const = default;
};

// The narrowest width / height the game is drawn at without bars.
inline constexpr int kNarrowestAspectWidth = 16;
inline constexpr int kNarrowestAspectHeight = 9;

// Sizes below 1 pixel count as 1.
Viewport letterboxViewport(int drawableWidth, int drawableHeight);

// Drawable pixels to viewport pixels (both bottom-left origin). Edges count as
// inside. False when the point lies outside the viewport (in a bar); out is
// still the mapped point.
bool toViewport(const Viewport& viewport, glm::vec2 drawable, glm::vec2& out);

// A viewport point pulled onto the viewport's nearest edge when it lies outside.
glm::vec2 clampToViewport(const Viewport& viewport, glm::vec2 point);

}  // namespace sb::input
