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
