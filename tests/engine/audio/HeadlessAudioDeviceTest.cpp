/*
 * Checks the audio device that stands in for real output: it records each play request, and once
 * enableMix is called it also mixes them into samples like a real one. The tests read the record
 * through takePlays, which empties it, and the running totals through stats, which taking does not
 * reset. The last three cover the volume rules: how a play's scale becomes a gain, and how master
 * and bus volumes are clamped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/HeadlessAudioDevice.h"

namespace sb::audio {
namespace {

// Three samples are enough for tests that look only at the record; those that mix assign a longer
// run.
AudioClip namedClip(const char* name) {
    AudioClip clip;
    clip.name = name;
    clip.sampleRate = 44100;
    clip.channels = 1;
    clip.samples = {0, 100, 0};
    return clip;
}

TEST(HeadlessAudioDevice, RecordsPlaysInOrderAndTakeClearsThem) {
    const AudioClip shot = namedClip("player_shot"), boom = namedClip("explosion");
    HeadlessAudioDevice device;
    device.play(shot, {2});
    device.play(boom, {5});
    device.play(shot, {2});

    const auto plays = device.takePlays();
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_EQ(formatPlay(plays[0]), "sound player_shot 2");
    EXPECT_EQ(formatPlay(plays[1]), "sound explosion 5");
    EXPECT_EQ(formatPlay(plays[2]), "sound player_shot 2");
    EXPECT_TRUE(device.takePlays().empty());

    // Pausing and stopping do not hide plays: the record is of what the game asked for.
    device.setPaused(true);
    device.play(boom, {0.5f});
    device.stopAll();
    ASSERT_EQ(device.takePlays().size(), 1u);
    // Taking the record twice has not reset this total: three plays before the first take and one
    // while paused.
    EXPECT_EQ(device.stats().playsStarted, 4);
    EXPECT_EQ(device.stopAllCount(), 1);
}

TEST(HeadlessAudioDevice, KeepsTheLatestPlaysWithinItsBoundAndCountsTheRest) {
    const AudioClip shot = namedClip("player_shot"), boom = namedClip("explosion");
    // The bound limits the record and not the plays. Five plays numbered 0 to 4 go in, 0 and 1 are
    // pushed out, and 2, 3 and 4 remain; even numbers are shots, so both ends of the list are
    // player_shot.
    HeadlessAudioDevice device(3);
    for (int i = 0; i < 5; ++i) device.play(i % 2 ? boom : shot, {static_cast<float>(i)});
    EXPECT_EQ(device.pendingPlays().size(), 3u);
    EXPECT_EQ(device.droppedRecords(), 2);
    EXPECT_EQ(device.stats().playsStarted, 5) << "the total counts every play";
    const auto plays = device.takePlays();
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_EQ(formatPlay(plays[0]), "sound player_shot 2") << "the oldest go first";
    EXPECT_EQ(formatPlay(plays[2]), "sound player_shot 4");
    // Taking the record makes room again, so a later play is kept on its own.
    device.play(boom, {1});
    EXPECT_EQ(device.takePlays().size(), 1u);
}

TEST(HeadlessAudioDevice, MixesLikeARealDeviceWhenAsked) {
    AudioClip tone = namedClip("tone");
    // 4410 samples last 0.1 s at 44100 Hz, well beyond the 1024 frames rendered, so the tone is
    // still sounding when the voices are counted.
    tone.samples.assign(4410, 20000);
    HeadlessAudioDevice device;
    // Two interleaved channels: frame n has its left sample at 2 * n and its right one at 2 * n +
    // 1.
    std::vector<int16_t> out(2 * 1024);
    EXPECT_FALSE(device.render(out.data(), 1024)) << "no mix until asked for";
    device.enableMix();
    device.setListener(ListenerPose{{0, 0, 0}, {1, 0, 0}});
    PlayRequest right{2};
    right.position = glm::vec3(3, 0, 0);
    device.play(tone, right);
    ASSERT_TRUE(device.render(out.data(), 1024));
    EXPECT_EQ(device.stats().voicesBusy, 1);
    EXPECT_GT(out[2 * 500 + 1], out[2 * 500]) << "a sound on the right is louder on the right";
    // The far channel is quieter but not silent, even for a sound straight to one side.
    EXPECT_GT(out[2 * 500], 0);
}

TEST(HeadlessAudioDevice, CountsWhatItsMixDidWithEachPlay) {
    // Two voices: two plays start, a third of equal importance takes a voice, a quieter
    // one of lower importance is dropped, and a clip with no samples is an error.
    AudioClip a = namedClip("a"), b = namedClip("b"), c = namedClip("c"), d = namedClip("d");
    // Nothing is rendered in this test, so no voice runs out and both stay busy until the counts
    // are read.
    for (AudioClip* clip : {&a, &b, &c, &d}) clip->samples.assign(4410, 1000);
    const AudioClip empty;
    MixerSettings settings;
    settings.voices = 2;
    HeadlessAudioDevice device;
    device.enableMix(settings);
    device.play(a, {2});
    device.play(b, {2});
    device.play(c, {2});
    PlayRequest unimportant{1};
    unimportant.priority = kPriorityLowest;
    device.play(d, unimportant);
    device.play(empty, {2});

    const AudioDeviceStats stats = device.stats();
    // With the mix on, this counts only plays that got a voice: a, b, and c, which took over one
    // of theirs. The dropped and the empty one are counted separately, which accounts for all five
    // requests.
    EXPECT_EQ(stats.playsStarted, 3);
    EXPECT_EQ(stats.voicesStolen, 1);
    EXPECT_EQ(stats.playsDropped, 1);
    EXPECT_EQ(stats.playErrors, 1);
    EXPECT_EQ(stats.voicesBusy, 2);
    EXPECT_EQ(device.takePlays().size(), 5u) << "the record keeps every play asked for";
}

TEST(AudioDevice, VolumeScaleMapsToBoundedRisingGain) {
    // Zero, negative and NaN scales all come out as silence, so a bad value can't spread into the
    // mix.
    EXPECT_EQ(gainForScale(0, 1), 0.0f);
    EXPECT_EQ(gainForScale(-3, 1), 0.0f);
    EXPECT_EQ(gainForScale(std::nanf(""), 1), 0.0f);
    float previous = 0.0f;
    // Each louder scale must give a strictly higher gain and yet none may pass 1, even at 100, so
    // the curve has to flatten instead of being cut off.
    for (float scale : {1.0f, 2.0f, 3.0f, 5.0f, 100.0f}) {
        const float gain = gainForScale(scale, 1);
        EXPECT_GT(gain, previous) << scale;
        EXPECT_LE(gain, 1.0f) << scale;
        previous = gain;
    }
    // Explosions at 5 stay within about 7 dB of music at 1, so stacking them does not clip.
    EXPECT_LT(gainForScale(5, 1) / gainForScale(1, 1), 2.3f);
    // The second argument is the master volume, which scales the result in proportion.
    EXPECT_FLOAT_EQ(gainForScale(2, 0.5f), 0.5f * gainForScale(2, 1));
    EXPECT_FLOAT_EQ(gainForScale(2, 7.0f), gainForScale(2, 1)) << "master clamps to 1";
}

TEST(AudioDevice, MasterVolumeStaysWithinZeroToOne) {
    const struct {
        // NaN is kept as 0, as it would slip through a plain pair of less-than and greater-than
        // checks.
        float set, kept;
    } cases[] = {{0.25f, 0.25f}, {1.0f, 1.0f}, {7.0f, 1.0f}, {-1.0f, 0.0f}, {std::nanf(""), 0.0f}};
    HeadlessAudioDevice device;
    for (const auto& c : cases) {
        device.setMasterVolume(c.set);
        EXPECT_EQ(device.masterVolume(), c.kept) << c.set;
        device.setBusVolume(AudioBus::Music, c.set);
        EXPECT_EQ(device.busVolume(AudioBus::Music), c.kept) << c.set;
    }
    EXPECT_EQ(device.busVolume(AudioBus::Effects), 1.0f) << "the buses are apart";
}

// The mixer takes on the volumes the device already holds, so settings made before enableMix are
// not lost, and a bus that was left alone starts at 1.
TEST(AudioDevice, BusVolumesSetBeforeTheMixCarryIntoIt) {
    HeadlessAudioDevice device;
    device.setBusVolume(AudioBus::Effects, 0.5f);
    device.enableMix();
    EXPECT_EQ(device.mixer()->busVolume(AudioBus::Effects), 0.5f);
    EXPECT_EQ(device.mixer()->busVolume(AudioBus::Music), 1.0f);
}

}  // namespace
}  // namespace sb::audio
