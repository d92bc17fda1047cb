/*
 * Runs the mixer in memory, without a device, and judges the 16-bit stereo samples that come out.
 * Clips made by toneClip go in through play, which answers Started, Dropped when no voice can be
 * had, or Refused when the clip itself is unfit; renderFrames then moves time on. Peaks, energy
 * per channel and the count of busy voices tell what became of each sound. Gain changes ramp and
 * the limiter delays its output, so tests render and discard some frames between a change and its
 * measurement.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/audio/Mixer.h"

namespace sb::audio {
namespace {

// Makes a mono 200 Hz sine of seconds * rate frames. The default level of 30000 is about 0.92 of
// full scale, and since each tone starts at phase zero, clips started together add up peak on
// peak.
AudioClip toneClip(const char* name, float seconds, int rate = 44100, int16_t level = 30000) {
    AudioClip clip;
    clip.name = name;
    clip.sampleRate = rate;
    clip.channels = 1;
    clip.samples.resize(static_cast<std::size_t>(seconds * static_cast<float>(rate)));
    for (std::size_t i = 0; i < clip.samples.size(); ++i)
        clip.samples[i] = static_cast<int16_t>(
            level * std::sin(6.2831853 * 200.0 * static_cast<double>(i) / rate));
    return clip;
}

// Renders `frames` in device-sized blocks and returns the 16-bit stereo output.
std::vector<int16_t> renderFrames(Mixer& mixer, int frames) {
    std::vector<int16_t> out(2 * static_cast<std::size_t>(frames));
    // The last block is cut to what is left: 1300 frames render as 1024 and then 276. The offset
    // is doubled because each frame holds two samples.
    for (int at = 0; at < frames; at += 1024)
        mixer.renderS16(out.data() + 2 * at, std::min(1024, frames - at), 2);
    return out;
}

// Returns the share of samples at either rail. The int16_t is promoted to int before abs, so
// -32768 becomes 32768 and is counted rather than overflowing.
double fullScaleShare(const std::vector<int16_t>& s) {
    const auto full =
        std::count_if(s.begin(), s.end(), [](int16_t v) { return std::abs(v) >= 32767; });
    return static_cast<double>(full) / static_cast<double>(s.size());
}

TEST(Mixer, ThePileUpOfAWaveStaysBelowFullScale) {
    // Thirty-two loud explosions at volume 5, all in phase: the sum is about twenty times
    // full scale before the limiter.
    std::vector<AudioClip> clips;
    // The vector is filled before the first play, so its growth cannot move a clip that has
    // already been handed to the mixer. Separate objects also keep the 32 sounds from counting as
    // one clip.
    for (int i = 0; i < 32; ++i) clips.push_back(toneClip("boom", 0.5f));
    Mixer mixer;
    for (const AudioClip& clip : clips)
        EXPECT_EQ(mixer.play(clip, {5}, 1.0f), PlayOutcome::Started);
    // One second is twice the length of the clips, which leaves time for each voice to end before
    // busyVoices is checked.
    const std::vector<int16_t> out = renderFrames(mixer, 44100);
    EXPECT_EQ(fullScaleShare(out), 0.0);
    const int peak = std::abs(*std::max_element(
        out.begin(), out.end(), [](int16_t a, int16_t b) { return std::abs(a) < std::abs(b); }));
    // The product is truncated to an integer, and the extra 1 allows for rounding when floats
    // become 16-bit samples.
    EXPECT_LE(peak, static_cast<int>(mixer.settings().limiter.ceiling * 32767) + 1);
    EXPECT_GT(peak, 25000) << "limited, not silenced";
    // A sum of about twenty times full scale needs a gain near 0.05, well under this bound.
    EXPECT_LT(mixer.limiterStats().lowestGain, 0.2f);
    EXPECT_EQ(mixer.busyVoices(), 0) << "every voice ended with its clip";
}

TEST(Mixer, ACrowdsFootstepsTakeOnlyTheirShareOfVoices) {
    const AudioClip step = toneClip("enemy_footstep", 0.32f);
    const AudioClip shot = toneClip("player_shot", 0.2f);
    MixerSettings settings;
    Mixer mixer(settings);
    mixer.setListener(ListenerPose{{0, 0, 0}, {1, 0, 0}});
    int dropped = 0;
    // 34 steps a second from a crowd spread 5..38 units away, for a second.
    for (int i = 0; i < 34; ++i) {
        PlayRequest request{1};
        request.position = glm::vec3(0, 0, 5.0f + static_cast<float>(i % 12) * 3.0f);
        request.priority = 20;
        // A step lasts about 14112 frames and a new one comes every 1297, so without the limit
        // about eleven would sound at once. The limit of 3 holds after each play, checked before
        // rendering lets any voice end.
        request.clipVoiceLimit = 3;
        if (mixer.play(step, request, 1.0f) == PlayOutcome::Dropped) ++dropped;
        EXPECT_LE(mixer.busyVoices(), 3);
        renderFrames(mixer, 44100 / 34);
    }
    EXPECT_GT(dropped, 0) << "far steps give way to the near ones";
    // The shot is another clip, so the limit on footsteps does not touch it and it finds a voice.
    EXPECT_EQ(mixer.play(shot, {2}, 1.0f), PlayOutcome::Started) << "voices stay for the rest";
}

TEST(Mixer, PauseHoldsEveryVoiceWhereItIs) {
    const AudioClip clip = toneClip("tone", 0.05f);  // 2205 frames
    Mixer mixer;
    mixer.play(clip, {1}, 1.0f);
    renderFrames(mixer, 1000);
    mixer.setPaused(true);
    const std::vector<int16_t> paused = renderFrames(mixer, 5000);
    // Output must be zero from the first paused sample, although the limiter still has earlier
    // sound waiting in its look-ahead.
    EXPECT_TRUE(std::all_of(paused.begin(), paused.end(), [](int16_t v) { return v == 0; }));
    EXPECT_EQ(mixer.busyVoices(), 1);
    mixer.setPaused(false);
    renderFrames(mixer, 1000);
    // The 5000 paused frames must not count. Only the two unpaused blocks of 1000 do, so 205
    // frames remain and the next block ends the voice.
    EXPECT_EQ(mixer.busyVoices(), 1) << "2000 of its 2205 frames played";
    renderFrames(mixer, 1000);
    EXPECT_EQ(mixer.busyVoices(), 0);
}

TEST(Mixer, ClipsAtOtherRatesPlayForTheirOwnDuration) {
    const AudioClip music = toneClip("bgm", 0.1f, 22050);  // 2205 frames = 4410 output frames
    Mixer mixer;
    mixer.play(music, {1}, 1.0f);
    // 4400 of the 4410 output frames leave the voice with ten to go, and the next 100 run past its
    // end. A mixer that ignored the clip's rate would have finished after 2205.
    renderFrames(mixer, 4400);
    EXPECT_EQ(mixer.busyVoices(), 1);
    renderFrames(mixer, 100);
    EXPECT_EQ(mixer.busyVoices(), 0);
}

TEST(Mixer, ATurningListenerMovesSoundingVoicesAcrossTheField) {
    const AudioClip clip = toneClip("gate_open", 1.0f);
    Mixer mixer;
    mixer.setListener(ListenerPose{{0, 0, 0}, {1, 0, 0}});
    PlayRequest request{2};
    request.position = glm::vec3(4, 0, 0);
    mixer.play(clip, request, 1.0f);
    // Sums the absolute samples of one channel, 0 for left and 1 for right, by stepping two at a
    // time through the interleaved output.
    auto energy = [](const std::vector<int16_t>& s, int channel) {
        double e = 0;
        for (std::size_t i = static_cast<std::size_t>(channel); i < s.size(); i += 2)
            e += std::abs(s[i]);
        return e;
    };
    const std::vector<int16_t> before = renderFrames(mixer, 4096);
    EXPECT_GT(energy(before, 1), 1.5 * energy(before, 0)) << "on the right";
    // Reversing the right-hand vector puts the fixed source at +x on the left. The voice is
    // already sounding, so this shows that gains follow the listener and are not settled once at
    // play.
    mixer.setListener(ListenerPose{{0, 0, 0}, {-1, 0, 0}});  // turned round
    renderFrames(mixer, 2048);  // the ramp, and the limiter's look-ahead
    const std::vector<int16_t> after = renderFrames(mixer, 4096);
    EXPECT_GT(energy(after, 0), 1.5 * energy(after, 1)) << "now on the left";
    mixer.setListener(std::nullopt);
    renderFrames(mixer, 2048);
    const std::vector<int16_t> centred = renderFrames(mixer, 4096);
    EXPECT_NEAR(energy(centred, 0), energy(centred, 1), 1.0) << "no listener: centred";
}

TEST(Mixer, ABusVolumeReachesItsSoundingVoicesAndNoOthers) {
    const AudioClip clip = toneClip("tone", 2.0f);
    auto peak = [](const std::vector<int16_t>& s) {
        int p = 0;
        for (int16_t v : s) p = std::max(p, std::abs(static_cast<int>(v)));
        return p;
    };
    // Each bus takes a turn as the voice's own, with a fresh mixer so that volumes set in one
    // round do not reach the next.
    for (AudioBus bus : {AudioBus::Music, AudioBus::Effects}) {
        const AudioBus other = bus == AudioBus::Music ? AudioBus::Effects : AudioBus::Music;
        Mixer mixer;
        PlayRequest request{1};
        request.bus = bus;
        ASSERT_EQ(mixer.play(clip, request, 1.0f), PlayOutcome::Started);
        const int full = peak(renderFrames(mixer, 4096));
        ASSERT_GT(full, 5000);
        mixer.setBusVolume(other, 0.0f);
        // Silencing the other bus may move the peak by no more than 1 %, the slack for a different
        // stretch of the tone.
        EXPECT_NEAR(peak(renderFrames(mixer, 4096)), full, full / 100) << "the other bus";
        mixer.setBusVolume(bus, 0.25f);
        const std::vector<int16_t> ramp = renderFrames(mixer, 1024);
        int largestStep = 0;
        // Index i - 2 is the same channel one frame earlier, so the loop starts at 2. An abrupt
        // cut to a quarter near a crest would be a step of about three quarters of the peak, far
        // over the 5 % allowed.
        for (std::size_t i = 2; i < ramp.size(); ++i)
            largestStep = std::max(largestStep, std::abs(ramp[i] - ramp[i - 2]));
        // A 200 Hz tone moves at most about 2.9 % of its peak a frame: no jump to the new level.
        EXPECT_LT(largestStep, full / 20) << "the change ramps";
        renderFrames(mixer, 256);  // the end of the ramp, late by the limiter's look-ahead
        EXPECT_NEAR(peak(renderFrames(mixer, 4096)), full / 4, full / 50) << "its own bus";
        EXPECT_EQ(mixer.busVolume(bus), 0.25f);
    }
}

TEST(Mixer, ASectionedClipSoundsAsItsSectionsJoinedEndToEnd) {
    // Sections at half the output rate: every output frame interpolates, across the cuts too.
    const AudioClip whole = toneClip("whole", 0.3f, 22050);
    auto slice = [&](std::size_t from, std::size_t to) {
        AudioClip part = whole;
        part.samples.assign(whole.samples.begin() + static_cast<std::ptrdiff_t>(from),
                            whole.samples.begin() + static_cast<std::ptrdiff_t>(to));
        return part;
    };
    const std::size_t third = whole.samples.size() / 3;
    auto sections = std::make_shared<ClipSections>();
    sections->parts = {slice(0, third), slice(third, 2 * third),
                       slice(2 * third, whole.samples.size())};
    // Part 1 plays twice. The whole has 6615 frames and each part 2205, so the sectioned clip
    // lasts 8820 frames, just as joined does once part 1 is appended to it.
    sections->order = {0, 1, 2, 1};
    AudioClip sectioned;
    sectioned.name = "sectioned";
    sectioned.sampleRate = 22050;
    sectioned.channels = 1;
    sectioned.sections = sections;
    AudioClip joined = whole;
    joined.samples.insert(joined.samples.end(), sections->parts[1].samples.begin(),
                          sections->parts[1].samples.end());
    ASSERT_EQ(sectioned.frameCount(), joined.frameCount());

    Mixer a, b;
    ASSERT_EQ(a.play(sectioned, {1}, 1.0f), PlayOutcome::Started);
    ASSERT_EQ(b.play(joined, {1}, 1.0f), PlayOutcome::Started);
    const int frames = static_cast<int>(2 * joined.frameCount()) + 2048;
    // The comparison is exact, sample for sample: a gap, a repeated frame or an interpolation that
    // restarts at a cut would show. At half the output rate 8820 frames become 17640, and the
    // extra 2048 let the end come through the limiter.
    EXPECT_EQ(renderFrames(a, frames), renderFrames(b, frames));
    EXPECT_EQ(a.busyVoices(), 0) << "it ends with its last section";

    auto badOrder = std::make_shared<ClipSections>(*sections);
    // There are three parts, so index 3 is one past the last and the clip has to be refused at
    // play, before rendering could follow it. The edit is made on a copy, which leaves the good
    // sections as they were.
    badOrder->order = {0, 3};
    sectioned.sections = badOrder;
    EXPECT_EQ(a.play(sectioned, {1}, 1.0f), PlayOutcome::Refused);
    auto odd = std::make_shared<ClipSections>(*sections);
    odd->parts[2].sampleRate = 44100;
    sectioned.sections = odd;
    EXPECT_EQ(a.play(sectioned, {1}, 1.0f), PlayOutcome::Refused) << "one rate throughout";
}

TEST(Mixer, RefusesClipsWithNothingToPlay) {
    AudioClip empty;
    // This clip has samples and a valid rate, so its three channels are the one reason to refuse
    // it.
    AudioClip odd = toneClip("odd", 0.1f);
    odd.channels = 3;
    Mixer mixer;
    EXPECT_EQ(mixer.play(empty, {1}, 1.0f), PlayOutcome::Refused);
    EXPECT_EQ(mixer.play(odd, {1}, 1.0f), PlayOutcome::Refused);
    EXPECT_EQ(mixer.busyVoices(), 0);
}

}  // namespace
}  // namespace sb::audio
