/*
 * Feeds hand-built SDL events to a translator and checks the engine input events it appends to a
 * list. Touches and the left mouse button come out as one kind of finger event, in pixels from the
 * bottom left. The translator remembers which fingers and buttons are down, so each test starts
 * with a fresh one and the order of its calls matters.
 */
#include <gtest/gtest.h>

#include "engine/platform/sdl/SdlEventTranslator.h"

namespace sb::platform::sdl {
namespace {

// A high-DPI window: 640x360 points drawn at 1280x720 pixels.
const SdlEventTranslator::Metrics kMetrics{640, 360, 1280, 720};

// Finger positions are fractions of the window from the top left. The default touch id stands for
// a real touch device, as it differs from SDL_MOUSE_TOUCHID, which marks touches SDL makes up from
// the mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Mouse positions are whole window points, not fractions as for fingers, so the translator must
// scale them by the ratio of pixels to points, here 2.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

TEST(SdlEventTranslator, FingersBecomeBottomLeftPixels) {
    SdlEventTranslator t;
    std::vector<InputEvent> out;
    t.translate(finger(SDL_FINGERDOWN, 3, 0.25f, 0.25f), kMetrics, out);
    t.translate(finger(SDL_FINGERMOTION, 3, 0.5f, 1.0f), kMetrics, out);
    t.translate(finger(SDL_FINGERUP, 3, 0.5f, 1.0f), kMetrics, out);
    // Finger 3 is no longer down, so this motion must add no fourth event.
    t.translate(finger(SDL_FINGERMOTION, 3, 0.6f, 0.6f), kMetrics, out);  // after the lift
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].type, InputEventType::FingerDown);
    EXPECT_EQ(out[0].fingerId, 3);
    // x is 0.25 * 1280 = 320; y is flipped, (1 - 0.25) * 720 = 540.
    EXPECT_FLOAT_EQ(out[0].x, 320.0f);
    EXPECT_FLOAT_EQ(out[0].y, 540.0f);
    EXPECT_EQ(out[1].type, InputEventType::FingerMove);
    EXPECT_FLOAT_EQ(out[1].y, 0.0f);
    EXPECT_EQ(out[2].type, InputEventType::FingerUp);
}

TEST(SdlEventTranslator, MouseIsFingerMinusOneAndTouchCopiesAreDropped) {
    SdlEventTranslator t;
    std::vector<InputEvent> out;
    t.translate(mouseMotion(10, 10), kMetrics, out);  // not held: ignored
    // SDL can report one touch both as a finger and as a mouse event, and the reverse; passing on
    // the copy would make a single press count twice.
    t.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 60, SDL_TOUCH_MOUSEID), kMetrics, out);
    t.translate(finger(SDL_FINGERDOWN, 0, 0.1f, 0.1f, SDL_MOUSE_TOUCHID), kMetrics, out);
    t.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, 0, SDL_BUTTON_RIGHT), kMetrics, out);
    ASSERT_TRUE(out.empty());

    t.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 60), kMetrics, out);
    t.translate(mouseMotion(200, 360), kMetrics, out);
    t.translate(mouseButton(SDL_MOUSEBUTTONUP, 200, 360), kMetrics, out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].type, InputEventType::FingerDown);
    EXPECT_EQ(out[0].fingerId, kMouseFingerId);
    EXPECT_FLOAT_EQ(out[0].x, 200.0f);  // points scaled to pixels
    // 60 points from the top is 300 from the bottom, which is 600 pixels.
    EXPECT_FLOAT_EQ(out[0].y, 600.0f);
    EXPECT_EQ(out[1].type, InputEventType::FingerMove);
    EXPECT_FLOAT_EQ(out[1].y, 0.0f);
    EXPECT_EQ(out[2].type, InputEventType::FingerUp);
}

TEST(SdlEventTranslator, FocusLossCancelsActiveGestures) {
    SdlEventTranslator t;
    std::vector<InputEvent> out;
    t.translate(finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f), kMetrics, out);
    t.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1), kMetrics, out);
    // Drops the two press events, so the count below covers the focus loss alone.
    out.clear();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    t.translate(focus, kMetrics, out);
    ASSERT_EQ(out.size(), 3u);
    // Cancels come before FocusLost, the touch finger ahead of the mouse.
    EXPECT_EQ(out[0].type, InputEventType::FingerCancel);
    EXPECT_EQ(out[0].fingerId, 5);
    EXPECT_EQ(out[1].type, InputEventType::FingerCancel);
    EXPECT_EQ(out[1].fingerId, kMouseFingerId);
    EXPECT_EQ(out[2].type, InputEventType::FocusLost);
    out.clear();
    t.translate(finger(SDL_FINGERUP, 5, 0.5f, 0.5f), kMetrics, out);  // already cancelled
    EXPECT_TRUE(out.empty());
}

TEST(SdlEventTranslator, KeysAndGamepad) {
    SdlEventTranslator t;
    std::vector<InputEvent> out;
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_BACKQUOTE;
    // A held key's repeat must still be passed on, with its flag set.
    key.key.repeat = 1;
    t.translate(key, kMetrics, out);
    SDL_Event axis{};
    axis.type = SDL_CONTROLLERAXISMOTION;
    axis.caxis.which = 2;
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    axis.caxis.value = -32768;  // stick pushed up
    t.translate(axis, kMetrics, out);
    SDL_Event button{};
    button.type = SDL_CONTROLLERBUTTONDOWN;
    button.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    t.translate(button, kMetrics, out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].key, Key::Backquote);
    EXPECT_TRUE(out[0].repeat);
    EXPECT_EQ(out[1].axis, GamepadAxis::LeftY);
    EXPECT_EQ(out[1].gamepadId, 2);
    // SDL's stick y grows downwards, so the sign is flipped; the lowest raw value, -32768, must
    // land on exactly 1.
    EXPECT_FLOAT_EQ(out[1].value, 1.0f);
    EXPECT_EQ(out[2].type, InputEventType::GamepadButtonDown);
    EXPECT_EQ(out[2].button, GamepadButton::South);
}

}  // namespace
}  // namespace sb::platform::sdl
