// The camera over the shoulder: it looks at the focus ahead of the character, and a wall
// behind the character holds it inside the arena without losing the character from view.
#include <algorithm>
#include <cmath>

#include "../GameFixture.h"

namespace gametest {
namespace {

// A rig 20 units wide of arena on each side of the origin, the camera 4 behind and 0.75 to
// the right, looking at a point 3 ahead. Half the vertical view is 27.5 degrees.
const char* const kRig = R"({"objects": [
  {"name": "Rig", "position": [0, 0, 0], "children": [
    {"name": "Cam", "position": [0.75, 2.5, -4.0], "components": [
      {"type": "CameraArenaClamp", "min": [-19.7, 0, -19.7], "max": [19.7, 0, 19.7],
       "aimAtFocus": true, "focus": [0.75, 1.0, 3.0], "riseAtWall": 0.15}]}]}]})";
// True when point lies in a 55-degree-high 16:9 view from cam (forward +z).
bool onScreen(const sb::Transform& cam, const glm::vec3& point) {
    const glm::vec3 local = glm::inverse(cam.rotation()) * (point - cam.position());
    const float halfHeight = std::tan(glm::radians(27.5f));
    return local.z > 0.0f && std::fabs(local.y) < halfHeight * local.z &&
           std::fabs(local.x) < halfHeight * 16.0f / 9.0f * local.z;
}

float degreesOffAxis(const sb::Transform& cam, const glm::vec3& point) {
    const glm::vec3 to = glm::normalize(point - cam.position());
    return glm::degrees(std::acos(std::clamp(glm::dot(to, cam.forward()), -1.0f, 1.0f)));
}

TEST_F(GameTest, CameraStaysInsideAtWallsAndKeepsTheCharacterInView) {
    struct Case {
        const char* what;
        glm::vec3 rig;
        float yaw;  // degrees
    } cases[] = {
        {"open floor", {0, 0, 0}, 0.0f},
        {"back to the south wall", {0, 0, -18.5f}, 0.0f},
        {"back to the west wall, turned", {-18.5f, 0, 3}, 90.0f},
        {"in a corner", {18.5f, 0, 18.5f}, -135.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load(kRig);
        sb::Transform& rig = object("Rig")->transform();
        rig.setPosition(c.rig);
        rig.setEulerAngles({0, c.yaw, 0});
        frames(1);
        const sb::Transform& cam = object("Rig/Cam")->transform();
        const glm::vec3 p = cam.position();
        EXPECT_LE(std::fabs(p.x), 19.7f + 1e-4f);
        EXPECT_LE(std::fabs(p.z), 19.7f + 1e-4f);
        EXPECT_GE(p.y, 2.5f - 1e-4f);
        // The head and the point ahead that the shots go through are both on screen, and
        // the view looks along the rig, not across it.
        EXPECT_TRUE(onScreen(cam, rig.transformPoint({0, 1.5f, 0})));
        EXPECT_TRUE(onScreen(cam, rig.transformPoint({0.3f, 1.15f, 10})));
        EXPECT_LT(degreesOffAxis(cam, rig.transformPoint({0.75f, 1.0f, 3.0f})), 0.1f);
    }
}

TEST_F(GameTest, CameraOnOpenFloorSitsWhereTheSceneSaysAndTheWallMoveIsContinuous) {
    load(kRig);
    sb::Transform& rig = object("Rig")->transform();
    frames(1);
    const sb::Transform& cam = object("Rig/Cam")->transform();
    EXPECT_EQ(cam.localPosition(), glm::vec3(0.75f, 2.5f, -4.0f));
    rig.setPosition({0, 0, -14.0f});
    frames(1);
    // Backing toward the wall in small steps moves the camera in small steps: no jump where
    // the wall starts to hold it.
    glm::vec3 last = cam.position();
    for (float z = -14.0f; z >= -18.5f; z -= 0.05f) {
        rig.setPosition({0, 0, z});
        frames(1);
        EXPECT_LT(glm::distance(cam.position(), last), 0.08f) << "at z " << z;
        last = cam.position();
    }
    EXPECT_GT(last.y, 2.5f) << "held in, the camera has risen";
}

}  // namespace
}  // namespace gametest
