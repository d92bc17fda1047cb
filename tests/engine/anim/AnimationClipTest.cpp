/*
 * Checks how keyframe tracks and clips turn a time into values and events, without an engine or a
 * scene. The track tests sample floats, vectors and rotations at chosen times and compare them
 * with results worked out by hand. The clip tests then cover what a clip adds to its tracks:
 * wrapping or clamping the time, and collecting the events passed between two times.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/AnimationClip.h"

namespace sb::anim {
namespace {

// Each test key fills all three axes with the same number, so the scalar result doesn't depend on
// which axis sampleFloat reads.
AnimationTrack floatTrack(std::vector<Keyframe> keys,
                          Interpolation interpolation = Interpolation::Linear) {
    AnimationTrack track;
    track.property = TrackProperty::FloatChannel;
    track.channel = "alpha";
    track.interpolation = interpolation;
    track.keys = std::move(keys);
    return track;
}

TEST(AnimationTrack, SamplesKeysWithClampingAtBothEnds) {
    // 0 -> 10 over [1, 2], then a jump to 100 at 3 (two keys at the same time).
    std::vector<Keyframe> keys = {{1.0f, glm::vec3(0.0f)},
                                  {2.0f, glm::vec3(10.0f)},
                                  {3.0f, glm::vec3(20.0f)},
                                  {3.0f, glm::vec3(100.0f)}};
    struct Case {
        Interpolation interpolation;
        float time;
        float expected;
    };
    // At 1.25 the linear track is a quarter of the way from 0 to 10, hence 2.5. At exactly 3.0 the
    // later of the two keys wins, giving 100, while 2.5 still heads for the earlier one and gives
    // 15. A step track holds the last key reached, so 2.99 is still 10.
    const Case cases[] = {
        {Interpolation::Linear, -1.0f, 0.0f},  {Interpolation::Linear, 1.0f, 0.0f},
        {Interpolation::Linear, 1.25f, 2.5f},  {Interpolation::Linear, 2.0f, 10.0f},
        {Interpolation::Linear, 2.5f, 15.0f},  {Interpolation::Linear, 3.0f, 100.0f},
        {Interpolation::Linear, 9.0f, 100.0f}, {Interpolation::Step, 1.9f, 0.0f},
        {Interpolation::Step, 2.0f, 10.0f},    {Interpolation::Step, 2.99f, 10.0f},
        {Interpolation::Step, 5.0f, 100.0f},
    };
    AnimationTrack linear = floatTrack(keys);
    AnimationTrack step = floatTrack(keys, Interpolation::Step);
    for (const Case& c : cases) {
        const AnimationTrack& track = c.interpolation == Interpolation::Linear ? linear : step;
        EXPECT_FLOAT_EQ(track.sampleFloat(c.time), c.expected)
            << "time " << c.time << (c.interpolation == Interpolation::Step ? " step" : "");
    }
    // A track with a single key has no span to interpolate over and returns that key's value.
    EXPECT_FLOAT_EQ(floatTrack({{0.5f, glm::vec3(7.0f)}}).sampleFloat(3.0f), 7.0f);
}

TEST(AnimationTrack, VectorTracksInterpolatePerAxis) {
    AnimationTrack track;
    track.keys = {{0.0f, glm::vec3(0.0f, 2.0f, -4.0f)}, {2.0f, glm::vec3(4.0f, 2.0f, 0.0f)}};
    // 0.5 s into a 2 s span is a quarter of the way: x goes 0 + 0.25 * 4 = 1 and z goes -4 + 0.25
    // * 4 = -3, while y has equal keys and stays put.
    glm::vec3 v = track.sampleVector(0.5f);
    EXPECT_FLOAT_EQ(v.x, 1.0f);
    EXPECT_FLOAT_EQ(v.y, 2.0f);
    EXPECT_FLOAT_EQ(v.z, -3.0f);
}

TEST(AnimationTrack, RotationSlerpsAlongTheShortArc) {
    AnimationTrack track;
    track.property = TrackProperty::LocalRotation;
    // 350 -> 10 degrees about Y is a 20 degree turn through 0, not 340 degrees the long way.
    track.keys = {{0.0f, glm::vec3(0.0f, 350.0f, 0.0f)}, {1.0f, glm::vec3(0.0f, 10.0f, 0.0f)}};
    glm::quat half = track.sampleRotation(0.5f);
    // Halfway along the short arc is 0 degrees, which leaves +Z where it was. The long way round
    // would pass through 180 degrees and give -Z.
    glm::vec3 forward = half * glm::vec3(0.0f, 0.0f, 1.0f);
    EXPECT_NEAR(forward.x, 0.0f, 1e-5f);
    EXPECT_NEAR(forward.z, 1.0f, 1e-5f);

    track.keys = {{0.0f, glm::vec3(0.0f)}, {1.0f, glm::vec3(0.0f, 90.0f, 0.0f)}};
    // Half of 90 degrees about Y turns +Z by 45 degrees towards +X, so x is the sine and z the
    // cosine.
    forward = track.sampleRotation(0.5f) * glm::vec3(0.0f, 0.0f, 1.0f);
    EXPECT_NEAR(forward.x, std::sin(glm::radians(45.0f)), 1e-5f);
    EXPECT_NEAR(forward.z, std::cos(glm::radians(45.0f)), 1e-5f);
}

TEST(AnimationTrack, PreparedRotationKeysSampleExactlyAsConvertingEachTime) {
    AnimationTrack track;
    track.property = TrackProperty::LocalRotation;
    track.keys = {{0.0f, glm::vec3(10.0f, 350.0f, 0.0f)},
                  {0.5f, glm::vec3(0.0f, 10.0f, 45.0f)},
                  {1.5f, glm::vec3(-30.0f, 90.0f, 5.0f)}};
    // The copy is taken before prepareRotations, so the original keeps converting its Euler keys
    // on each sample and serves as the reference.
    AnimationTrack prepared = track;
    prepared.prepareRotations();
    for (Interpolation interpolation : {Interpolation::Linear, Interpolation::Step}) {
        // The mode changes after the keys were prepared, so the prepared keys have to serve both
        // modes.
        track.interpolation = prepared.interpolation = interpolation;
        for (float t : {-1.0f, 0.0f, 0.2f, 0.5f, 0.9f, 1.5f, 3.0f}) {
            SCOPED_TRACE(t);
            const glm::quat a = track.sampleRotation(t);
            const glm::quat b = prepared.sampleRotation(t);
            // Compared exactly, not within a tolerance: preparing the keys must not alter a single
            // bit of the result. The times cover both clamped ends, the keys themselves and points
            // between them.
            EXPECT_EQ(a.w, b.w);
            EXPECT_EQ(a.x, b.x);
            EXPECT_EQ(a.y, b.y);
            EXPECT_EQ(a.z, b.z);
        }
    }
}

TEST(AnimationTrack, EulerOrderIsZThenXThenY) {
    // Z turns +X onto +Y, then X turns it onto +Z, then Y turns it onto +X.
    glm::quat q = eulerDegreesToQuat(glm::vec3(90.0f, 90.0f, 90.0f));
    glm::vec3 x = q * glm::vec3(1.0f, 0.0f, 0.0f);
    EXPECT_NEAR(glm::length(x - glm::vec3(1.0f, 0.0f, 0.0f)), 0.0f, 1e-5f);
    glm::vec3 y = q * glm::vec3(0.0f, 1.0f, 0.0f);  // -X, then stays, then +Z
    EXPECT_NEAR(glm::length(y - glm::vec3(0.0f, 0.0f, 1.0f)), 0.0f, 1e-5f);
}

TEST(AnimationClip, LoopingClipWrapsAndOneShotClampsItsSamples) {
    AnimationClip clip;
    clip.length = 2.0f;
    clip.tracks.push_back(floatTrack({{0.0f, glm::vec3(0.0f)}, {2.0f, glm::vec3(1.0f)}}));
    // sample appends to this list without clearing it, so the two calls leave the looping result
    // at index 0 and the one-shot result at index 1.
    std::vector<TrackSample> samples;

    clip.loop = true;
    clip.sample(5.0, samples);  // 5 s into a 2 s loop is 1 s in
    clip.loop = false;
    clip.sample(5.0, samples);
    ASSERT_EQ(samples.size(), 2u);
    EXPECT_FLOAT_EQ(samples[0].scalar, 0.5f);
    // The one-shot clip holds its time at the 2 s end, where the track has reached 1.
    EXPECT_FLOAT_EQ(samples[1].scalar, 1.0f);
    // A sample refers to the track inside the clip, so the clip must outlive its samples and keep
    // its tracks in place.
    EXPECT_EQ(samples[0].track, &clip.tracks[0]);
}

TEST(AnimationClip, OneLongFrameFiresEachLoopPassInOrder) {
    AnimationClip clip;
    clip.length = 1.0f;
    clip.loop = true;
    clip.events = {{0.0f, "Start", {}}, {0.5f, "Half", {}}, {1.0f, "End", {}}};
    std::vector<const AnimationEvent*> fired;
    // The range covers 0.5, 1.0, 1.5 and 2.0. At each whole second the ending pass fires "End"
    // before the next pass fires "Start". The "Start" at 0 lies before the range and the "Half" at
    // 2.5 after it.
    clip.collectEvents(0.25, 2.25, false, fired);
    std::vector<std::string> names;
    for (const AnimationEvent* e : fired) names.push_back(e->operation);
    EXPECT_EQ(names, (std::vector<std::string>{"Half", "End", "Start", "Half", "End", "Start"}));
}

}  // namespace
}  // namespace sb::anim
