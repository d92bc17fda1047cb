#include <cmath>

#include "../GameFixture.h"
#include "engine/ui/Canvas.h"
#include "game/player/cm_Joystick.h"
#include "game/player/zt_Joystick.h"

namespace gametest {
namespace {

const std::string kStick = "Canvas_UI/Joystick";
const std::string kKnob = "Canvas_UI/Joystick/Knob";
const std::string kCamera = "Canvas_UI/CameraJoystick";

class VirtualStick : public GameTest {
  protected:
    void SetUp() override {
        load(kPlayerScene);
        frames(1);
        center = glm::vec2(position("Canvas_UI/Joystick/Center"));
        cameraCenter = glm::vec2(position("Canvas_UI/CameraJoystick/Center"));
    }
    game::zt_Joystick& stick() { return *component<game::zt_Joystick>(kStick); }
    float knobDistance() { return glm::length(glm::vec2(position(kKnob)) - center); }
    // The owner's id as the console shows it.
    std::string lastId() { return stick().type().field("lastId")->toText(stick()); }

    glm::vec2 center{0.0f};
    glm::vec2 cameraCenter{0.0f};
};

TEST_F(VirtualStick, KnobFollowsTheFingerWithinFiveRadio) {
    struct Case {
        glm::vec2 offset;  // finger from the centre, pixels
        float horizontal, vertical;
    } cases[] = {
        {{20, 10}, 2.0f, 1.0f},     // inside: the knob is under the finger
        {{300, 0}, 5.0f, 0.0f},     // far right: on the circle, axis 5, not 1
        {{0, -80}, 0.0f, -5.0f},    // below
        {{50, 0}, 5.0f, 0.0f},      // exactly on the radius counts as outside
        {{-90, 120}, -3.0f, 4.0f},  // diagonal: on the circle along the pull
    };
    long long finger = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "offset " << c.offset.x << ", " << c.offset.y);
        press(finger, kStick, center + c.offset);
        frames(1);
        EXPECT_NEAR(stick().Horizontal(), c.horizontal, 1e-4f);
        EXPECT_NEAR(stick().Vertical(), c.vertical, 1e-4f);
        EXPECT_LE(knobDistance(), 50.0f + 1e-3f);
        lift(finger, kStick, center + c.offset);
        runSeconds(3.0f);
        ++finger;
    }
}

TEST_F(VirtualStick, ReleasedKnobGlidesHomeAndSnapsWithinATenth) {
    press(7, kStick, center + glm::vec2(300, 0));
    frames(1);
    lift(7, kStick, center + glm::vec2(300, 0));
    frames(1);
    float last = stick().Horizontal();
    EXPECT_GT(last, 0.0f) << "the axis does not drop to 0 at once";
    int framesHome = 0;
    while (stick().Horizontal() != 0.0f && framesHome < 600) {
        float before = knobDistance();
        frames(1);
        ++framesHome;
        float now = stick().Horizontal();
        EXPECT_LT(now, last);
        if (now == 0.0f) {
            EXPECT_GE(before, 0.1f);  // it snapped only once within 0.1
        }
        last = now;
    }
    EXPECT_LT(framesHome, 600);
    EXPECT_EQ(glm::vec2(position(kKnob)), center);
    EXPECT_EQ(stick().Vertical(), 0.0f);
}

TEST_F(VirtualStick, SecondFingerOnAHeldStickChangesNothing) {
    press(1, kStick, center + glm::vec2(30, 0));
    frames(1);
    press(2, kStick, center + glm::vec2(-40, 20));
    frames(1);
    move(2, kStick, center + glm::vec2(-45, -20));
    frames(1);
    EXPECT_NEAR(stick().Horizontal(), 3.0f, 1e-4f);
    EXPECT_NEAR(stick().Vertical(), 0.0f, 1e-4f);
    move(1, kStick, center + glm::vec2(0, 40));
    frames(1);
    EXPECT_NEAR(stick().Vertical(), 4.0f, 1e-4f) << "the owner still steers";
}

TEST_F(VirtualStick, BothSticksWorkUnderTwoFingers) {
    press(1, kStick, center + glm::vec2(0, 100));
    press(2, kCamera, cameraCenter + glm::vec2(-25, 0));
    frames(1);
    EXPECT_NEAR(stick().Vertical(), 5.0f, 1e-4f);
    EXPECT_NEAR(component<game::cm_Joystick>(kCamera)->Horizontal(), -2.5f, 1e-4f);
}

TEST_F(VirtualStick, KnobGrowsWhileHeld) {
    press(1, kStick, center + glm::vec2(10, 0));
    runSeconds(1.5f);
    EXPECT_GT(object(kKnob)->transform().localScale().x, 1.3f);
    lift(1, kStick, center + glm::vec2(10, 0));
    runSeconds(1.5f);
    EXPECT_LT(object(kKnob)->transform().localScale().x, 1.1f);
}

// The travel radius and the reading of a pull are in canvas units, so neither follows the
// window: at two sizes, and for a stick that started at one size and is used at another
// (a phone's rotation or its browser bar showing and hiding).
TEST_F(VirtualStick, TravelStaysFiveRadioInCanvasUnitsAcrossSizes) {
    struct Case {
        const char* what;
        int startW, startH;  // the screen when the scene starts
        int useW, useH;      // the screen when the stick is pulled
    } cases[] = {
        {"1280x720", 1280, 720, 1280, 720},
        {"1920x1080", 1920, 1080, 1920, 1080},
        {"1280x720 then 1920x1080", 1280, 720, 1920, 1080},
        {"1920x1080 then 1280x720", 1920, 1080, 1280, 720},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine->setScreenSize(c.startW, c.startH);
        load(kPlayerScene);
        frames(1);
        engine->setScreenSize(c.useW, c.useH);
        frames(1);
        const float unit = static_cast<float>(c.useH) / 720.0f;  // pixels per canvas unit
        const glm::vec2 centre = glm::vec2(position("Canvas_UI/Joystick/Center"));
        press(1, kStick, centre + glm::vec2(600, 0));
        frames(1);
        EXPECT_NEAR(stick().Horizontal(), 5.0f, 1e-3f);
        EXPECT_NEAR(glm::length(glm::vec2(position(kKnob)) - centre), 50.0f * unit, 1e-2f);
        move(1, kStick, centre + glm::vec2(0, 30.0f * unit));
        frames(1);
        EXPECT_NEAR(stick().Horizontal(), 0.0f, 1e-3f);
        EXPECT_NEAR(stick().Vertical(), 3.0f, 1e-3f) << "a pull of 30 canvas units reads 3";
        lift(1, kStick, centre);
        frames(1);
    }
}

// Touch screens and browsers hand out finger ids from the whole 64-bit range. An id above
// 2^32 owns the stick; one that shares its low 32 bits is another finger.
TEST_F(VirtualStick, FingerIdsWiderThan32BitsOwnTheStick) {
    const sb::FingerId wide = (sb::FingerId{1} << 32) + 1;
    sb::TouchEvent down;
    down.kind = sb::TouchEvent::Kind::Down;
    down.fingerId = wide;
    down.position = center + glm::vec2(20, 0);
    engine->input().queue(down);  // routed by position, as a real finger is
    frames(1);
    EXPECT_NEAR(stick().Horizontal(), 2.0f, 1e-4f);
    EXPECT_EQ(stick().GetTouchID(), engine->input().indexOf(wide));
    EXPECT_EQ(lastId(), std::to_string(wide));

    press(1, kStick, center + glm::vec2(-40, 0));  // the same low 32 bits
    frames(1);
    EXPECT_NEAR(stick().Horizontal(), 2.0f, 1e-4f) << "a different finger is no owner";

    sb::TouchEvent drag = down;
    drag.kind = sb::TouchEvent::Kind::Move;
    drag.position = center + glm::vec2(0, 40);
    engine->input().queue(drag);
    frames(1);
    EXPECT_NEAR(stick().Vertical(), 4.0f, 1e-4f);
}

// Losing focus cancels every finger and the game pauses: no game time passes, so the stick
// must show itself at rest at once rather than ease home.
TEST_F(VirtualStick, CancelledFingerPutsTheStickAtRestAtOnce) {
    press(3, kStick, center + glm::vec2(300, 0));
    runSeconds(1.0f);
    ASSERT_GT(object(kKnob)->transform().localScale().x, 1.3f);
    engine->input().cancelAll();
    engine->frame(0.0f);
    EXPECT_EQ(stick().Horizontal(), 0.0f);
    EXPECT_EQ(glm::vec2(position(kKnob)), center);
    EXPECT_EQ(object(kKnob)->transform().localScale(), glm::vec3(1.0f));
    EXPECT_EQ(lastId(), "-2");
}

TEST_F(GameTest, MisconfiguredSticksLogTheirErrorAndSwitchOff) {
    struct Case {
        const char* scene;
        const char* pad;
        const char* message;
    } cases[] = {
        {R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
             {"name": "Pad", "components": [{"type": "zt_Joystick"}]}]}]})",
         "Canvas/Pad", "Please add the stick for joystick work!."},
        {R"({"objects": [{"name": "Pad", "components": [{"type": "RectTransform"},
             {"type": "cm_Joystick", "StickRect": "Pad/Knob"}],
             "children": [{"name": "Knob", "components": [{"type": "RectTransform"}]}]}]})",
         "Pad", "Required at lest one canvas for joystick work.!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        load(c.scene);
        engine->log().take();
        frames(1);
        auto errors = engine->log().take();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
        sb::GameObject* pad = scene().findPath(c.pad);
        ASSERT_NE(pad, nullptr);
        for (auto& comp : pad->components()) {
            if (comp->type().name.find("Joystick") != std::string::npos) {
                EXPECT_FALSE(comp->enabled());
            }
        }
    }
}

TEST_F(GameTest, HandleLimitHoldsTheKnobOnTheReferenceHeight) {
    load(R"({"objects": [{"name": "Center", "position": [0, 50, 0]},
        {"name": "Knob", "position": [30, 80, 5],
         "components": [{"type": "HandleLimit", "OR": "Center"}]}]})");
    frames(1);
    EXPECT_EQ(position("Knob"), glm::vec3(30, 50, 0));
}

}  // namespace
}  // namespace gametest
