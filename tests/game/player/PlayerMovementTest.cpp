#include <cmath>

#include "../GameFixture.h"
#include "game/player/cm_Joystick.h"
#include "game/player/zt_ControllerExample.h"

namespace gametest {
namespace {

const std::string kStick = "Canvas_UI/Joystick";
const std::string kCameraStick = "Canvas_UI/CameraJoystick";
const std::string kCharacter = "Rig/PlayerCharacter";

class PlayerMovement : public GameTest {
  protected:
    void SetUp() override {
        load(kPlayerScene);
        frames(1);
        center = glm::vec2(position("Canvas_UI/Joystick/Center"));
        cameraCenter = glm::vec2(position("Canvas_UI/CameraJoystick/Center"));
    }
    glm::vec2 center{0.0f}, cameraCenter{0.0f};
};

TEST_F(PlayerMovement, FullDeflectionWalksThreeUnitsASecondAndOneWhileFiring) {
    struct Case {
        bool firing;
        float unitsPerSecond;
    } cases[] = {{false, 3.0f}, {true, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firing ? "firing" : "not firing");
        load(kPlayerScene);
        frames(1);
        EXPECT_FALSE(animBool(kCharacter, "Run"));
        if (c.firing) press(9, "Canvas_UI/AttackButton", {1080, 450});
        press(1, kStick, center + glm::vec2(0, 200));
        frames(1);
        glm::vec3 start = position(kCharacter);
        runSeconds(2.0f);
        glm::vec3 walked = position(kCharacter) - start;
        EXPECT_NEAR(walked.z, 2.0f * c.unitsPerSecond, 0.02f);
        EXPECT_NEAR(walked.x, 0.0f, 1e-4f);
        EXPECT_EQ(walked.y, 0.0f);
        EXPECT_TRUE(animBool(kCharacter, "Run"));
    }
}

TEST_F(PlayerMovement, KeepsMovingWhileTheKnobGlidesHomeThenStops) {
    press(1, kStick, center + glm::vec2(200, 0));
    frames(10);
    lift(1, kStick, center + glm::vec2(200, 0));
    frames(2);
    EXPECT_TRUE(animBool(kCharacter, "Run"));
    runSeconds(5.0f);
    EXPECT_FALSE(animBool(kCharacter, "Run"));
    glm::vec3 rest = position(kCharacter);
    frames(5);
    EXPECT_EQ(position(kCharacter), rest);
}

TEST_F(PlayerMovement, CameraStickTurnsTheRigClockwiseAndTheCharacterWalksItsNewForward) {
    press(2, kCameraStick, cameraCenter + glm::vec2(100, 0));  // axis 5: 25 degrees a 1/60 s frame
    frames(1);
    EXPECT_NEAR(position("Rig").x, 0.0f, 1e-6f);
    glm::vec3 before = object("Rig")->transform().forward();
    frames(1);
    glm::vec3 after = object("Rig")->transform().forward();
    float turned = glm::degrees(std::atan2(after.x, after.z) - std::atan2(before.x, before.z));
    EXPECT_NEAR(turned, 25.0f, 1e-3f) << "clockwise seen from above";
    // Let go; the rig keeps turning while the knob glides home, then holds its heading.
    lift(2, kCameraStick, cameraCenter + glm::vec2(100, 0));
    runSeconds(4.0f);
    glm::vec3 heading = object("Rig")->transform().forward();
    frames(3);
    EXPECT_LT(glm::distance(object("Rig")->transform().forward(), heading), 1e-6f);
    glm::vec3 start = position(kCharacter);
    press(1, kStick, center + glm::vec2(0, 200));
    frames(1);
    start = position(kCharacter);
    runSeconds(1.0f);
    glm::vec3 walked = position(kCharacter) - start;
    EXPECT_NEAR(walked.x, 3.0f * heading.x, 0.03f) << "pushing up walks the new forward axis";
    EXPECT_NEAR(walked.z, 3.0f * heading.z, 0.03f);
}

// The turn is Speed x axis degrees in a 1/60 s frame, scaled by the frame time: the same
// thumb turns the view by the same angle per second at 30, 60 and 120 frames/s.
TEST_F(PlayerMovement, CameraStickTurnsTheSameDegreesPerSecondAtEveryFrameRate) {
    for (int rate : {30, 60, 120}) {
        SCOPED_TRACE(std::to_string(rate) + " frames/s");
        const float dt = 1.0f / static_cast<float>(rate);
        load(kPlayerScene);
        frames(1, dt);
        press(2, kCameraStick, cameraCenter + glm::vec2(20, 0));
        frames(1, dt);
        const float h = component<game::cm_Joystick>(kCameraStick)->Horizontal();
        EXPECT_GT(h, 0.5f);
        // Sum the heading's change frame by frame, so a turn past 180 degrees still counts;
        // clockwise seen from above is positive.
        auto heading = [&] {
            const glm::vec3 f = object("Rig")->transform().forward();
            return glm::degrees(std::atan2(f.x, f.z));
        };
        float turned = 0.0f, last = heading();
        for (int i = 0; i < rate / 2; ++i) {
            frames(1, dt);
            const float now = heading();
            turned += std::remainder(now - last, 360.0f);
            last = now;
        }
        EXPECT_NEAR(turned, 5.0f * h * 60.0f * 0.5f, 0.01f) << "Speed x h x 60 a second";
    }
}

TEST_F(PlayerMovement, StaysInsideTheRectangle) {
    auto* mover = component<game::zt_ControllerExample>(kCharacter);
    mover->SetLimits({-1, 0, -1}, {1, 0, 1});
    press(1, kStick, center + glm::vec2(0, 200));
    runSeconds(3.0f);
    // The clamp comes before the move: at most one frame's step beyond the edge.
    EXPECT_NEAR(position(kCharacter).z, 1.0f, 3.0f / 60.0f + 1e-4f);
    EXPECT_GE(position(kCharacter).z, 1.0f);
}

}  // namespace
}  // namespace gametest
