/*
 * Drives a WebInputTranslator with touch, mouse, focus and key calls and checks the InputEvents it
 * gives back. Each test, or each row of the key table, uses a fresh translator, because held
 * fingers and focus carry over from call to call. Events are appended to the vector passed in, so
 * one list can record a whole sequence, and a test clears it where earlier events should not
 * count. Most sequences are compared through a short text form, while coordinates and key values
 * are read from the events themselves.
 */
#include <gtest/gtest.h>

#include "engine/platform/web/WebInputTranslator.h"

using namespace sb::platform;
using web::WebInputTranslator;
using Phase = WebInputTranslator::Phase;

namespace {

// A 640x360 CSS canvas on a screen of device pixel ratio 2.
const WebInputTranslator::Metrics kMetrics{640, 360, 1280, 720};

// Puts a space after every event, the last included, so expected strings end in a blank. Positions
// and keys are left out, and a test that cares about them must check them itself.
std::string summary(const std::vector<InputEvent>& events) {
    std::string s;
    for (const InputEvent& e : events) {
        s += inputEventTypeName(e.type);
        if (e.type == InputEventType::FingerDown || e.type == InputEventType::FingerMove ||
            e.type == InputEventType::FingerUp || e.type == InputEventType::FingerCancel)
            s += "(" + std::to_string(e.fingerId) + ")";
        if (e.type == InputEventType::TextInput) s += "(" + e.text + ")";
        s += " ";
    }
    return s;
}

}  // namespace

TEST(WebInputTranslator, TouchesBecomeDrawablePixelsFromTheBottomLeft) {
    WebInputTranslator t;
    std::vector<InputEvent> out;
    // With the scale 1280 / 640 = 2, x is 160 * 2 = 320 and y is (360 - 90) * 2 = 540; without the
    // flip y would be 180.
    t.touch(Phase::Down, 7, 160, 90, kMetrics, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, InputEventType::FingerDown);
    EXPECT_EQ(out[0].fingerId, 7);
    EXPECT_FLOAT_EQ(out[0].x, 320.0f);  // CSS pixels times the pixel ratio
    EXPECT_FLOAT_EQ(out[0].y, 540.0f);  // y up from the bottom
}

TEST(WebInputTranslator, TwoFingersAreFollowedApartAndStrayEventsDropped) {
    WebInputTranslator t;
    std::vector<InputEvent> out;
    t.touch(Phase::Move, 1, 10, 10, kMetrics, out);  // never went down
    t.touch(Phase::Down, 1, 10, 10, kMetrics, out);
    t.touch(Phase::Down, 2, 600, 300, kMetrics, out);
    t.touch(Phase::Down, 2, 600, 300, kMetrics, out);  // repeated start of a held finger
    t.touch(Phase::Move, 2, 590, 300, kMetrics, out);
    t.touch(Phase::Move, 1, 20, 10, kMetrics, out);
    t.touch(Phase::Up, 1, 20, 10, kMetrics, out);
    t.touch(Phase::Up, 1, 20, 10, kMetrics, out);  // lifted twice
    // A cancel ends the finger under its own event type. Its 0, 0 position does not show in the
    // summary.
    t.touch(Phase::Cancel, 2, 0, 0, kMetrics, out);
    // Nine calls leave six events: the early move, the repeated start and the second lift add
    // nothing.
    EXPECT_EQ(summary(out),
              "FingerDown(1) FingerDown(2) FingerMove(2) FingerMove(1) FingerUp(1) "
              "FingerCancel(2) ");
}

TEST(WebInputTranslator, LeftMouseButtonActsAsTheMouseFinger) {
    WebInputTranslator t;
    std::vector<InputEvent> out;
    t.mouse(Phase::Move, 0, 5, 5, kMetrics, out);  // hovering
    t.mouse(Phase::Down, 2, 5, 5, kMetrics, out);  // right button
    t.mouse(Phase::Down, 0, 5, 5, kMetrics, out);
    t.mouse(Phase::Move, 0, 6, 5, kMetrics, out);
    t.mouse(Phase::Up, 2, 6, 5, kMetrics, out);  // right button's lift
    t.mouse(Phase::Up, 0, 6, 5, kMetrics, out);
    EXPECT_EQ(summary(out), "FingerDown(-1) FingerMove(-1) FingerUp(-1) ");
}

TEST(WebInputTranslator, LosingFocusOrVisibilityCancelsHeldFingersOnce) {
    WebInputTranslator t;
    std::vector<InputEvent> out;
    t.touch(Phase::Down, 3, 10, 10, kMetrics, out);
    t.mouse(Phase::Down, 0, 50, 50, kMetrics, out);
    // Empties only the list; the translator still holds finger 3 and the mouse button, which the
    // focus loss must cancel.
    out.clear();
    t.setFocused(true, false, out);                  // page hidden
    t.setFocused(false, false, out);                 // and blurred: still one loss
    t.touch(Phase::Down, 4, 10, 10, kMetrics, out);  // no new fingers while away
    t.touch(Phase::Up, 3, 10, 10, kMetrics, out);    // the cancelled finger's late lift
    // The cancels come before FocusLost, so held fingers are ended before the loss is announced.
    EXPECT_EQ(summary(out), "FingerCancel(3) FingerCancel(-1) FocusLost ");
    out.clear();
    t.setFocused(true, true, out);
    // Finger 4 counts as new here: its refused press above left nothing held, or this one would be
    // dropped as a repeat.
    t.touch(Phase::Down, 4, 10, 10, kMetrics, out);
    EXPECT_EQ(summary(out), "FocusGained FingerDown(4) ");
}

TEST(WebInputTranslator, KeysMapByPhysicalCodeAndTypeOnlyForTheConsole) {
    struct Case {
        const char* code;
        const char* key;
        bool modifier, textInput;
        Key expected;
        const char* events;
    };
    const Case cases[] = {
        {"KeyW", "w", false, false, Key::W, "KeyDown "},
        {"KeyW", "z", false, true, Key::W, "KeyDown TextInput(z) "},  // another layout
        {"Backquote", "`", false, false, Key::Backquote, "KeyDown "},
        {"Enter", "Enter", false, true, Key::Enter, "KeyDown "},  // a name, not text
        {"KeyC", "c", true, true, Key::Other, "KeyDown "},        // ctrl+c
        {"Digit2", "\xC3\xA9", false, true, Key::Other, "KeyDown TextInput(\xC3\xA9) "},
        {"NumpadEnter", "Enter", false, false, Key::Enter, "KeyDown "},
        {"F11", "F11", false, false, Key::F11, "KeyDown "},
    };
    for (const Case& c : cases) {
        WebInputTranslator t;
        std::vector<InputEvent> out;
        t.key(true, c.code, c.key, false, c.modifier, c.textInput, out);
        // Stops the test on an empty list, since the next check reads out[0]. That also requires
        // KeyDown to come ahead of TextInput.
        ASSERT_FALSE(out.empty()) << c.code;
        EXPECT_EQ(out[0].key, c.expected) << c.code;
        EXPECT_EQ(summary(out), c.events) << c.code << " " << c.key;
    }
}
