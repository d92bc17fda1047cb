/*
 * Checks the limiter as a processor that works in place on interleaved stereo floats: quiet sound
 * comes out late but unchanged, loud sound stays under the ceiling and then recovers, and
 * non-finite samples come out finite. The helpers build a sine whose right channel is the left one
 * negated and measure the largest absolute sample. Each test owns its limiter and reads the stats
 * after the last block.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/Limiter.h"

namespace sb::audio {
namespace {

constexpr int kRate = 44100;

// A stereo sine at `amplitude` for `seconds`.
std::vector<float> sine(float amplitude, float seconds, float hz = 440.0f) {
    // Two floats a frame, so 0.1 s gives 4410 frames and 8820 floats.
    std::vector<float> out(2 * static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < out.size() / 2; ++i) {
        const float v = amplitude * std::sin(6.2831853f * hz * static_cast<float>(i) / kRate);
        out[2 * i] = v;
        out[2 * i + 1] = -v;
    }
    return out;
}

float peakOf(const std::vector<float>& s, std::size_t from = 0) {
    float peak = 0.0f;
    for (std::size_t i = from; i < s.size(); ++i) peak = std::max(peak, std::abs(s[i]));
    return peak;
}

TEST(Limiter, PassesQuietSoundUnchangedButLate) {
    Limiter limiter(kRate);
    std::vector<float> in = sine(0.5f, 0.1f), out = in;
    limiter.process(out.data(), static_cast<int>(out.size() / 2));
    // The latency counts frames; doubling it gives the index shift in interleaved floats and keeps
    // left compared with left.
    const std::size_t late = 2 * static_cast<std::size_t>(limiter.latencyFrames());
    ASSERT_GT(late, 0u);
    for (std::size_t i = late; i < out.size(); ++i) ASSERT_FLOAT_EQ(out[i], in[i - late]) << i;
    EXPECT_EQ(limiter.stats().framesLimited, 0u);
    EXPECT_FLOAT_EQ(limiter.stats().lowestGain, 1.0f);
}

TEST(Limiter, HoldsLoudSumsBelowTheCeilingAndRecovers) {
    LimiterSettings settings;
    Limiter limiter(kRate, settings);
    // Quiet, then a pile-up four times full scale with a sudden start, then quiet again.
    std::vector<float> signal = sine(0.3f, 0.2f), loud = sine(4.0f, 0.3f), after = sine(0.3f, 1.0f);
    signal.insert(signal.end(), loud.begin(), loud.end());
    signal.insert(signal.end(), after.begin(), after.end());
    // In odd-sized blocks, as a device's callback would ask.
    for (std::size_t at = 0; at < signal.size() / 2;) {
        const int frames = std::min<int>(1000, static_cast<int>(signal.size() / 2 - at));
        limiter.process(signal.data() + 2 * at, frames);
        at += static_cast<std::size_t>(frames);
    }
    EXPECT_LE(peakOf(signal), settings.ceiling);
    // With a ceiling of at most 1, a peak of 4 needs a gain of 0.25 or less.
    EXPECT_LT(limiter.stats().lowestGain, 0.3f);
    EXPECT_GT(limiter.stats().framesLimited, 0u);
    // A second after the pile-up the quiet part is back at its own level.
    const std::size_t tail = signal.size() - 2 * kRate / 5;
    // The tail is the last 17640 floats, 8820 frames or 0.2 s, so the gain has had about 0.8 s to
    // recover.
    EXPECT_NEAR(peakOf(signal, tail), 0.3f, 0.01f);
}

TEST(Limiter, NonFiniteInputBecomesSilenceNotNoise) {
    Limiter limiter(kRate);
    std::vector<float> s(2 * 512, std::nanf(""));
    s[10] = INFINITY;
    limiter.process(s.data(), 512);
    for (float v : s) ASSERT_TRUE(std::isfinite(v));
    // NaN and infinity must not drive the gain down, or sound after them would be turned down too.
    EXPECT_FLOAT_EQ(limiter.stats().lowestGain, 1.0f);
}

}  // namespace
}  // namespace sb::audio
