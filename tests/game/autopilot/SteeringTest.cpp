// The autopilot's stick maths, checked against the rotation the camera stick
// really applies to the rig (CameraCtrl2 turns it about +y by the stick's axis).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/VectorMath.h"
#include "game/autopilot/Steering.h"

namespace {

using game::autopilot::Decision;
using game::autopilot::headingError;
using game::autopilot::Situation;
using game::autopilot::steer;

// The rig's forward axis after turning it as CameraCtrl2 would for this stick push
// (full travel reads axis 5 at 5 degrees a frame per unit of axis).
glm::vec3 turned(const glm::vec3& forward, float stick) {
    return sb::math::angleAxis(25.0f * stick, sb::math::kUp) * forward;
}

glm::vec3 facing(float degrees) {
    return sb::math::angleAxis(degrees, sb::math::kUp) * sb::math::kForward;
}

TEST(AutopilotSteering, CameraStickTurnsTheRigTowardTheTargetAndAttacksOnlyWhenItIsAhead) {
    struct Case {
        const char* what;
        float heading;  // degrees about +y
        glm::vec3 target;
        bool attack;
    } cases[] = {
        {"straight ahead", 0.0f, {0, 0, 10}, true},
        {"slightly off, within the target's width", 0.0f, {0.3f, 0, 10}, true},
        {"to one side", 0.0f, {10, 0, 10}, false},
        {"to the other side", 0.0f, {-10, 0, 10}, false},
        {"behind", 0.0f, {0.5f, 0, -10}, false},
        {"behind the other way", 0.0f, {-0.5f, 0, -10}, false},
        {"ahead of a turned rig", 90.0f, {10, 0, 0}, true},
        {"across the wrap-around", 170.0f, {-2, 0, -10}, false},
        {"a far point, two degrees off", 0.0f, {1.05f, 0, 30}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Situation s;
        s.forward = facing(c.heading);
        s.hasTarget = true;
        s.target = c.target;
        s.targetRadius = 0.45f;
        const Decision d = steer(s);
        EXPECT_EQ(d.attack, c.attack);
        EXPECT_GE(d.turn, -1.0f);
        EXPECT_LE(d.turn, 1.0f);
        const float before = std::fabs(headingError(s.position, s.forward, c.target));
        const float after =
            std::fabs(headingError(s.position, turned(s.forward, d.turn), c.target));
        if (before > 0.5f) {
            EXPECT_LT(after, before) << "the push turns the rig the right way";
        }
        EXPECT_LT(after, std::max(before, 0.5f)) << "and never past the target";
    }
}

TEST(AutopilotSteering, AttackWaitsForTheGunAndForAStandOffDistance) {
    Situation s;
    s.hasTarget = true;
    s.target = {0, 0, 10};
    EXPECT_TRUE(steer(s).attack);
    s.gunReady = false;
    EXPECT_FALSE(steer(s).attack) << "a held button would only slow the walk";
    s.gunReady = true;
    s.standOff = 13.0f;
    s.nearest = 13.0f;
    const Decision d = steer(s);
    EXPECT_FALSE(d.attack) << "a box broken from too near releases its wave around the player";
    EXPECT_LT(d.move.y, 0.0f) << "so the player backs away first";
}

}  // namespace
