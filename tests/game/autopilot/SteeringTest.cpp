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
    const Decision d = steer(s);
    EXPECT_FALSE(d.attack) << "a box broken from too near releases its wave around the player";
    EXPECT_LT(d.move.y, 0.0f) << "so the player backs away first";
}

TEST(AutopilotSteering, WalksInFromAfarAndAwayFromAnEnemyThatComesClose) {
    Situation s;
    s.forward = facing(90.0f);  // the rig's forward is +x, its side axis -z
    s.hasTarget = true;
    s.target = {20, 0, 0};
    Decision d = steer(s);
    EXPECT_GT(d.move.y, 0.9f) << "a far target is walked towards, along the rig's forward";

    s.target = {3, 0, 0};
    s.enemies = {s.target};
    d = steer(s);
    EXPECT_LT(d.move.y, 0.0f) << "a near enemy is backed away from";
    EXPECT_NE(d.move.x, 0.0f) << "while circling it";
    EXPECT_LE(glm::length(d.move), 1.0001f);
}

TEST(AutopilotSteering, ArenaEdgeTurnsARetreatAside) {
    Situation s;
    s.position = {0, 0, -19};
    s.arenaMin = {-19.4f, -19.4f};
    s.arenaMax = {19.4f, 19.4f};
    s.hasTarget = true;
    s.target = {0, 0, -15};
    s.enemies = {s.target};
    const glm::vec2 walk = game::autopilot::walkDirection(s);
    EXPECT_GE(walk.y, 0.0f) << "not further into the south wall";
    EXPECT_GT(std::fabs(walk.x), 0.1f) << "but along it";
}

TEST(AutopilotSteering, WalksOffWarningsRoundBlockedTargetsAndOutOfIdleEnemiesSight) {
    using game::autopilot::walkDirection;
    Situation s;  // at the origin, in an open arena
    s.hazards = {{0.5f, 0.0f, 0.0f}};
    EXPECT_LT(walkDirection(s).x, -0.9f) << "off a floor warning, at once";

    s = {};
    s.hasTarget = true;
    s.target = {0, 0, 6};
    s.strafeSign = 1.0f;
    s.flank = -1.0f;  // circling towards +x clears the line
    const glm::vec2 walk = walkDirection(s);
    EXPECT_GT(walk.x, 0.9f) << "round a blocked target the flank's way, whatever the strafe says";
    s.target = {0, 0, 25};
    EXPECT_GT(walkDirection(s).y, 0.7f) << "a blocked target far off is walked up to, not circled";

    s = {};  // in the north-west corner, ringed by shield bearers
    s.position = {-16.8f, 0, 18.5f};
    s.arenaMin = {-18.5f, -18.5f};
    s.arenaMax = {18.5f, 18.5f};
    s.bystanders = {{-17.5f, 0, 16.7f}, {-15.8f, 0, 15.9f}, {-14.8f, 0, 18.2f}, {-15.3f, 0, 16.7f}};
    const glm::vec2 out = walkDirection(s);
    EXPECT_GT(out.x, 0.3f) << "out of the corner, through the shield bearers";
    EXPECT_LT(out.y, -0.3f);

    s = {};
    s.sleepers = {{0, 0, 9}};
    EXPECT_LT(glm::length(walkDirection(s)), 0.01f) << "with none awake an idle one pushes nothing";
    s.enemies = {{30, 0, 0}};
    EXPECT_LT(walkDirection(s).y, -0.1f) << "while others fight it is kept out of sight";
}

}  // namespace
