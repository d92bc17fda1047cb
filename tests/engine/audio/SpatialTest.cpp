/*
 * Checks the pure functions that turn a listener and a source position into left and right gains.
 * Distance sets the level and direction splits it between the ears; spatialGains combines both,
 * while distanceGain is also tested alone. No state is kept, so cases can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/Spatial.h"

namespace sb::audio {
namespace {

TEST(Spatial, SoundsArePannedToTheirSideFromTheListener) {
    // The listener looks along +z with +x on its right, then turns to look along +x.
    const ListenerPose ahead{{0, 0, 0}, {1, 0, 0}};
    // The second vector is the direction of the right ear. With it at -z the left ear points to
    // +z, so a source there is on the left.
    const ListenerPose turned{{0, 0, 0}, {0, 0, -1}};
    struct Case {
        const char* what;
        ListenerPose listener;
        glm::vec3 source;
        bool louderLeft, louderRight;
    };
    const Case cases[] = {
        {"right", ahead, {3, 0, 0}, false, true},
        {"left", ahead, {-3, 0, 0}, true, false},
        {"straight ahead", ahead, {0, 0, 3}, false, false},
        {"behind", ahead, {0, 0, -3}, false, false},
        {"on the listener", ahead, {0, 0, 0}, false, false},
        {"ahead once turned is on the left", turned, {0, 0, 3}, true, false},
    };
    for (const Case& c : cases) {
        const StereoGains g = spatialGains(c.listener, c.source, 6.0f, 1.0f);
        // Both comparisons must match, so a centred case, false in both, demands exactly equal
        // gains.
        EXPECT_EQ(g.left > g.right, c.louderLeft) << c.what;
        EXPECT_EQ(g.right > g.left, c.louderRight) << c.what;
        EXPECT_FLOAT_EQ(std::max(g.left, g.right), 1.0f) << c.what << ": within minDistance";
    }
    // In decibels, what a player hears: straight to the side plainly there, yet the far ear
    // keeps some; a little off centre already on its side.
    auto rightOverLeftDb = [&](glm::vec3 source) {
        const StereoGains g = spatialGains(ahead, source, 6.0f, 1.0f);
        return 20.0f * std::log10(g.right / g.left);
    };
    EXPECT_GT(rightOverLeftDb({3, 0, 0}), 10.0f);
    EXPECT_LT(rightOverLeftDb({3, 0, 0}), 14.0f);
    // The source is about 3 units away, within the minimum of 6, so distance plays no part in the
    // ratio.
    EXPECT_GT(rightOverLeftDb({1.5f, 0, 2.6f}), 3.0f) << "30 degrees to the right";
}

TEST(Spatial, DistanceLowersTheLevelBeyondMinDistanceOnly) {
    EXPECT_FLOAT_EQ(distanceGain(2, 6, 1), 1.0f);
    EXPECT_FLOAT_EQ(distanceGain(6, 6, 1), 1.0f);
    // With rolloff 1 the gain is minimum over distance: 6 / 12 = 0.5 and 6 / 30 = 0.2.
    EXPECT_FLOAT_EQ(distanceGain(12, 6, 1), 0.5f);
    EXPECT_FLOAT_EQ(distanceGain(30, 6, 1), 0.2f);
    EXPECT_FLOAT_EQ(distanceGain(30, 6, 0), 1.0f) << "no rolloff";
    EXPECT_FLOAT_EQ(distanceGain(std::nanf(""), 6, 1), 1.0f);
    // Starts above any gain expected here, so the first comparison passes.
    float previous = 2.0f;
    for (float d : {7.0f, 10.0f, 20.0f, 40.0f, 400.0f}) {
        const float g = distanceGain(d, 6, 1);
        EXPECT_LT(g, previous) << d;
        EXPECT_GT(g, 0.0f) << d;
        previous = g;
    }
    const StereoGains far = spatialGains({{0, 0, 0}, {1, 0, 0}}, {0, 0, 30}, 6, 1);
    // Straight ahead, each ear gets the full distance gain; centring takes nothing off.
    EXPECT_FLOAT_EQ(far.left, 0.2f);
    EXPECT_FLOAT_EQ(far.right, 0.2f);
}

}  // namespace
}  // namespace sb::audio
