/*
 * Checks the smoothing, rotation, Euler angle and clamping helpers against results that can be
 * worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/math/VectorMath.h"

namespace {

using sb::math::smoothDamp;

TEST(SmoothDamp, ReachesTheTargetWithoutOvershoot) {
    for (float smoothTime : {0.5f, 0.1f, 0.0f}) {
        glm::vec3 pos(50.0f, 0.0f, 0.0f), vel(0.0f);
        float previous = pos.x;
        for (int i = 0; i < 600; ++i) {
            // vel is updated by each call and must be handed to the next one, since the speed
            // built up so far shapes the following step. The 600 frames make ten seconds.
            pos = smoothDamp(pos, glm::vec3(0.0f), vel, smoothTime, 1.0f / 60.0f);
            ASSERT_GE(pos.x, 0.0f) << "overshoot at smoothTime " << smoothTime;
            ASSERT_LE(pos.x, previous);
            previous = pos.x;
        }
        EXPECT_LT(pos.x, 1e-3f);
    }
    // A smoothing time of 0 is floored and gets (all but) home in one frame.
    glm::vec3 v(0.0f);
    EXPECT_LT(glm::length(smoothDamp({5, 0, 0}, {0, 0, 0}, v, 0.0f, 1.0f / 60.0f)), 0.01f);
}

TEST(Rotation, TurningRightIsClockwiseSeenFromAboveAndEulerRoundTrips) {
    glm::vec3 f = sb::math::angleAxis(90.0f, sb::math::kUp) * sb::math::kForward;
    EXPECT_NEAR(f.x, 1.0f, 1e-6f);
    glm::quat look = sb::math::lookRotation({1, 0, 0});
    glm::vec3 e = sb::math::toEuler(look);
    EXPECT_NEAR(e.y, 90.0f, 1e-3f);
    for (glm::vec3 angles : {glm::vec3(10, 20, 30), glm::vec3(350, 5, 0), glm::vec3(0, 270, 45)}) {
        glm::vec3 back = sb::math::toEuler(sb::math::fromEuler(angles));
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(back[i], angles[i], 1e-3f) << i;
    }
    // The vector has length 5, so each component is divided by 5.
    EXPECT_EQ(sb::math::clampLength({3, 4, 0}, 1.0f), glm::vec3(0.6f, 0.8f, 0.0f));
    // A factor of 2 is held to 1, so lerp stops at its end value instead of reaching 20.
    EXPECT_EQ(sb::math::lerp(0.0f, 10.0f, 2.0f), 10.0f);
}

}  // namespace
