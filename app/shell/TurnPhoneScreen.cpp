/*
 * Builds a still prompt out of screen items alone, with no scene needed. The caller tests the
 * drawable with isPortrait() and, when it holds, has buildTurnPhoneFrame() replace the frame's
 * contents. All sizes derive from one unit, and items are pushed from back to front.
 */
#include "app/shell/TurnPhoneScreen.h"

#include <algorithm>
#include <cmath>

namespace sb::shell {

namespace {

const glm::vec4 kBackground{0.05f, 0.06f, 0.11f, 1.0f};
const glm::vec4 kPhone{0.86f, 0.90f, 1.0f, 1.0f};
const glm::vec4 kAccent{1.0f, 0.62f, 0.30f, 1.0f};
const glm::vec4 kText{0.96f, 0.97f, 1.0f, 1.0f};
const glm::vec4 kHint{0.78f, 0.82f, 0.92f, 1.0f};

// Takes the centre, while ScreenRect is placed by its lower-left corner.
render::ScreenRect box(float cx, float cy, float w, float h, glm::vec4 color, float rotation,
                       float corner) {
    render::ScreenRect r;
    r.x = cx - 0.5f * w;
    r.y = cy - 0.5f * h;
    r.w = w;
    r.h = h;
    r.color = color;
    r.rotation = rotation;
    r.cornerRadius = corner;
    return r;
}

}  // namespace

// A square counts as landscape, and so does a width of zero, so a drawable without a size does not
// bring up the prompt.
bool isPortrait(int drawableWidth, int drawableHeight) {
    return drawableHeight > drawableWidth && drawableWidth > 0;
}

void buildTurnPhoneFrame(int width, int height, render::RenderFrame& frame) {
    frame.clear();
    frame.camera.clearColor = kBackground;
    const float w = static_cast<float>(std::max(width, 1));
    const float h = static_cast<float>(std::max(height, 1));
    // 1080 x 1920 gives min(1080, 1152) = 1080. Nearer to square the height takes over: 1000 x
    // 1100 gives 660, which leaves room for the text under the picture.
    const float unit = std::min(w, 0.6f * h);  // sizes follow the narrow side
    const float cx = 0.5f * w, cy = 0.58f * h;

    render::ScreenRect back = box(cx, 0.5f * h, w, h, kBackground, 0.0f, 0.0f);
    frame.screen.push_back(render::ScreenItem::makeRect(back));

    // A phone lying on its side (landscape), with its screen and an arc that says "turn".
    const float phoneLong = 0.46f * unit, phoneShort = 0.26f * unit;
    frame.screen.push_back(render::ScreenItem::makeRect(
        box(cx, cy, phoneLong, phoneShort, kPhone, 0.0f, 0.05f * unit)));
    // A smaller box in the background colour turns the solid one into a frame.
    frame.screen.push_back(render::ScreenItem::makeRect(
        box(cx, cy, phoneLong * 0.8f, phoneShort * 0.78f, kBackground, 0.0f, 0.02f * unit)));
    render::ScreenRect arc = box(cx, cy, 0.78f * unit, 0.78f * unit, kAccent, 0.0f, 0.0f);
    arc.shape = render::Shape::Ring;
    arc.ringThickness = std::max(3.0f, 0.025f * unit);
    arc.fillMethod = render::FillMethod::Radial360;
    // A little over a fifth of the full circle, about 79 degrees.
    arc.fill = 0.22f;
    frame.screen.push_back(render::ScreenItem::makeRect(arc));

    render::ScreenText title;
    title.text = kTurnPhoneTitle;
    title.anchor = render::TextAnchor::Center;
    title.x = cx;
    title.y = 0.30f * h;
    title.pixelSize = std::max(12, static_cast<int>(std::lround(0.10f * unit)));
    title.color = kText;
    title.shadowOffset = 0;
    frame.screen.push_back(render::ScreenItem::makeText(title));

    render::ScreenText hint = title;
    hint.text = kTurnPhoneHint;
    // y grows upwards, so the hint stands below the title. At 1080 x 1920 the title is 108 pixels
    // high at y = 576, and the hint goes to 576 - 172.8 = 403.2.
    hint.y = 0.30f * h - 1.6f * static_cast<float>(title.pixelSize);
    hint.pixelSize = std::max(10, static_cast<int>(std::lround(0.045f * unit)));
    hint.color = kHint;
    frame.screen.push_back(render::ScreenItem::makeText(hint));
}

}  // namespace sb::shell
