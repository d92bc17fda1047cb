// A drawable narrower than 16:9 gets a centred 16:9 viewport; touches are moved into it.
#include <gtest/gtest.h>

#include "engine/input/LetterboxInput.h"
#include "engine/platform/HeldPointers.h"

namespace sb::input {
namespace {

using platform::InputEvent;
using platform::InputEventType;

TEST(Letterbox, ViewportIsTheLargestCentred16By9WhenNarrower) {
    struct Case {
        int width, height;
        Viewport expected;
    };
    const Case cases[] = {
        {1280, 720, {0, 0, 1280, 720}},     // 16:9 exactly: no bars
        {2560, 1080, {0, 0, 2560, 1080}},   // 21:9
        {3200, 1080, {0, 0, 3200, 1080}},   // wider still: the anchors hold
        {720, 1280, {0, 437, 720, 405}},    // portrait: 875 pixels of bars, 437 below
        {1080, 1920, {0, 656, 1080, 607}},  // 607.5 rounds down, never past the drawable
        {1024, 768, {0, 96, 1024, 576}},    // 4:3
        {1000, 1000, {0, 219, 1000, 562}},  // square
        {1, 1, {0, 0, 1, 1}},               // a tiny window keeps one pixel
        {0, -5, {0, 0, 1, 1}},              // a minimised one too
    };
    for (const Case& c : cases)
        EXPECT_EQ(letterboxViewport(c.width, c.height), c.expected) << c.width << "x" << c.height;
}

TEST(Letterbox, PortraitPositionsMapIntoTheViewport) {
    const Viewport portrait = letterboxViewport(720, 1280);  // {0, 437, 720, 405}
    struct Case {
        glm::vec2 drawable;
        bool inside;
        glm::vec2 expected;
    };
    const Case cases[] = {
        {{360.0f, 640.0f}, true, {360.0f, 203.0f}},    // the drawable's centre
        {{0.0f, 437.0f}, true, {0.0f, 0.0f}},          // the viewport's bottom-left corner
        {{720.0f, 842.0f}, true, {720.0f, 405.0f}},    // its top-right corner
        {{100.0f, 436.0f}, false, {100.0f, -1.0f}},    // the bottom bar
        {{100.0f, 1200.0f}, false, {100.0f, 763.0f}},  // the top bar
    };
    for (const Case& c : cases) {
        glm::vec2 out;
        EXPECT_EQ(toViewport(portrait, c.drawable, out), c.inside) << c.drawable.y;
        EXPECT_FLOAT_EQ(out.x, c.expected.x);
        EXPECT_FLOAT_EQ(out.y, c.expected.y);
    }
    EXPECT_EQ(clampToViewport(portrait, {-5.0f, 763.0f}), glm::vec2(0.0f, 405.0f));
}

// A finger event at drawable pixels, made as the window backends make theirs.
InputEvent finger(InputEventType type, long long id, float x, float y) {
    return sb::platform::pointerEvent(type, id, x, y);
}

struct LetterboxInputTest : ::testing::Test {
    LetterboxInputTest() { input.setViewport(letterboxViewport(720, 1280)); }
    // Maps e; false when the game would not see it. where gets the mapped position.
    bool pass(InputEvent e, glm::vec2* where = nullptr) {
        const bool kept = input.map(e);
        if (where) *where = {e.x, e.y};
        return kept;
    }
    LetterboxInput input;
};

TEST_F(LetterboxInputTest, AGestureInsideIsMovedIntoViewportPixels) {
    glm::vec2 at;
    ASSERT_TRUE(pass(finger(InputEventType::FingerDown, 3, 100.0f, 500.0f), &at));
    EXPECT_EQ(at, glm::vec2(100.0f, 63.0f));
    ASSERT_TRUE(pass(finger(InputEventType::FingerMove, 3, 150.0f, 540.0f), &at));
    EXPECT_EQ(at, glm::vec2(150.0f, 103.0f));
    // Sliding into the bottom bar keeps the drag, pinned to the viewport's edge.
    ASSERT_TRUE(pass(finger(InputEventType::FingerMove, 3, 160.0f, 50.0f), &at));
    EXPECT_EQ(at, glm::vec2(160.0f, 0.0f));
    ASSERT_TRUE(pass(finger(InputEventType::FingerUp, 3, 170.0f, 1270.0f), &at));
    EXPECT_EQ(at, glm::vec2(170.0f, 405.0f));
}

TEST_F(LetterboxInputTest, AGestureStartingInABarIsIgnoredToItsEnd) {
    EXPECT_FALSE(pass(finger(InputEventType::FingerDown, platform::kMouseFingerId, 300, 1000)));
    // Even once it slides into the viewport.
    EXPECT_FALSE(pass(finger(InputEventType::FingerMove, platform::kMouseFingerId, 300, 600)));
    EXPECT_FALSE(pass(finger(InputEventType::FingerUp, platform::kMouseFingerId, 300, 600)));
    // Another finger meanwhile is unaffected, and the same id may start afresh inside.
    EXPECT_TRUE(pass(finger(InputEventType::FingerDown, 7, 300, 600)));
    EXPECT_TRUE(pass(finger(InputEventType::FingerDown, platform::kMouseFingerId, 300, 600)));

    EXPECT_FALSE(pass(finger(InputEventType::FingerDown, 9, 10, 10)));
    EXPECT_FALSE(pass(finger(InputEventType::FingerCancel, 9, 10, 10)));
    EXPECT_TRUE(pass(finger(InputEventType::FingerMove, 9, 10, 600)))
        << "the cancel ended the ignored gesture";
}

TEST_F(LetterboxInputTest, OtherEventsAndAFullViewportPassUnchanged) {
    InputEvent key;
    key.type = InputEventType::KeyDown;
    key.x = 5.0f;
    EXPECT_TRUE(input.map(key));
    EXPECT_EQ(key.x, 5.0f);

    input.setViewport(letterboxViewport(1280, 720));
    glm::vec2 at;
    ASSERT_TRUE(pass(finger(InputEventType::FingerDown, 1, 640.0f, 10.0f), &at));
    EXPECT_EQ(at, glm::vec2(640.0f, 10.0f));
}

}  // namespace
}  // namespace sb::input
