/*
 * Adds three screen items to a frame that already holds a picture: a full-size dark rectangle,
 * then two centred lines of text. Items pushed later are drawn on top, so the rectangle has to go
 * in first.
 */
#include "engine/view/PauseScreen.h"

#include <algorithm>

namespace sb::view {

namespace {
// Sizes are shares of the viewport's height, so the screen reads alike on every display.
constexpr float kTitleShare = 0.12f;
constexpr float kHintShare = 0.045f;
constexpr glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.62f};
constexpr glm::vec4 kTitleColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kHintColor{0.86f, 0.92f, 1.0f, 1.0f};
}  // namespace

void appendPauseScreen(render::RenderFrame& frame, int width, int height) {
    // At least 1, so a minimised window still gives a rectangle with some area.
    const float w = static_cast<float>(std::max(width, 1));
    const float h = static_cast<float>(std::max(height, 1));
    render::ScreenRect dim;
    dim.w = w;
    dim.h = h;
    dim.color = kDim;
    dim.edgeSoftness = 0.0f;
    frame.screen.push_back(render::ScreenItem::makeRect(dim));

    auto text = [&](const char* s, float y, float share, const glm::vec4& color) {
        render::ScreenText t;
        t.text = s;
        t.x = 0.5f * w;
        t.y = y;
        t.anchor = render::TextAnchor::Center;
        // At 720 pixels high the title is 86 and the hint 32; at 200 the hint would be 9 and is
        // raised to 12.
        t.pixelSize = std::max(12, static_cast<int>(share * h));
        t.color = color;
        t.shadowOffset = std::max(1.0f, 0.004f * h);
        t.shadowColor = {0.0f, 0.0f, 0.0f, 0.8f};
        frame.screen.push_back(render::ScreenItem::makeText(t));
    };
    text("PAUSED", 0.56f * h, kTitleShare, kTitleColor);
    text("Tap, click or press a key to play on", 0.42f * h, kHintShare, kHintColor);
}

}  // namespace sb::view
