/*
 * Drives the real mixer device through SDL's dummy driver, so no sound hardware is needed, and
 * reads the results back from its stats and description. The fixture selects the driver through
 * the environment before a test creates its device, then serves clips from the asset folder.
 * Playing goes through voice allocation, so the counters show which plays started, stole a voice,
 * were dropped or failed. The clip paths are relative, so the working directory must hold
 * assets/sounds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/audio/ClipLibrary.h"
#include "engine/audio/sdl/MixerAudioDevice.h"

namespace sb::audio {
namespace {

class MixerAudioDeviceTest : public ::testing::Test {
  protected:
    // This has to run before createMixerAudioDevice. The last argument overwrites a value already
    // set, such as the one the fallback test leaves behind.
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    ClipLibrary library{"assets/sounds"};

    // A missing clip records a failure and yields a static empty clip, so the returned reference
    // stays valid and the test can run on to its other checks.
    const AudioClip& clip(const char* name) {
        std::string err;
        const AudioClip* c = library.get(name, err);
        if (!c) ADD_FAILURE() << err;
        static const AudioClip empty;
        return c ? *c : empty;
    }
};

TEST_F(MixerAudioDeviceTest, FortyOverlappingPlaysFillEveryVoiceAndTheRestTakeOrLoseOne) {
    std::string err;
    auto device = createMixerAudioDevice(err);
    ASSERT_NE(device, nullptr) << err;
    EXPECT_NE(device->describe().find("dummy"), std::string::npos) << device->describe();

    // Explosions last 1.7 s, so all forty overlap; music clips at 22050 Hz get resampled.
    // Thirty-eight different clips (copies) so no per-clip limit applies; the music comes
    // last at the highest priority and still gets a voice, the quiet shot after it does not.
    const AudioClip& boom = clip("explosion");
    std::vector<AudioClip> booms(38, boom);
    // Volumes alternate between 3 and 5, both far above the 0.1 of the shot that is to be dropped.
    for (int i = 0; i < 38; ++i) device->play(booms[i], {i % 2 ? 5.0f : 3.0f});
    PlayRequest music{1};
    music.priority = kPriorityHighest;
    device->play(clip("bgm"), music);
    device->play(clip("player_shot"), {0.1f});

    const AudioDeviceStats stats = device->stats();
    EXPECT_EQ(stats.playErrors, 0);
    // The 38 explosions and the music start. Each start beyond kMixerVoices takes over a busy
    // voice, hence 39 - kMixerVoices steals, and the shot is the one drop.
    EXPECT_EQ(stats.playsStarted, 39);
    EXPECT_EQ(stats.voicesStolen, 39 - kMixerVoices);
    EXPECT_EQ(stats.playsDropped, 1);
    EXPECT_EQ(stats.voicesBusy, kMixerVoices);

    device->setPaused(true);
    EXPECT_TRUE(device->paused());
    device->play(boom, {1});  // starts paused, does not fail
    device->setPaused(false);
    device->stopAll();
    EXPECT_EQ(device->stats().voicesBusy, 0);
    EXPECT_EQ(device->stats().playErrors, 0);
}

TEST_F(MixerAudioDeviceTest, ReopensAfterCloseAndRefusesClipsWithoutSamples) {
    for (int round = 0; round < 2; ++round) {
        std::string err;
        auto device = createMixerAudioDevice(err);
        // The first round's device is destroyed at the end of its loop body, so the second round
        // proves that closing leaves SDL fit to open again.
        ASSERT_NE(device, nullptr) << "round " << round << ": " << err;
        AudioClip empty;
        empty.name = "empty";
        device->play(empty, {1});
        EXPECT_EQ(device->stats().playErrors, 1);
        device->play(clip("click"), {1});
        EXPECT_EQ(device->stats().playsStarted, 1);
    }
}

TEST_F(MixerAudioDeviceTest, FallsBackToTheDummyDriverWithOneLine) {
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    std::string err;
    // Capture surrounds the creation alone, so the single line counted below is the fallback
    // notice and nothing printed later.
    testing::internal::CaptureStderr();
    auto device = createMixerAudioDevice(err);
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
    EXPECT_NE(printed.find("dummy driver"), std::string::npos) << printed;
    ASSERT_NE(device, nullptr) << err;
    EXPECT_NE(device->describe().find("driver dummy"), std::string::npos) << device->describe();
    EXPECT_NE(device->describe().find("default driver failed"), std::string::npos);
    device->play(clip("footstep"), {1});
    EXPECT_EQ(device->stats().playsStarted, 1);
}

}  // namespace
}  // namespace sb::audio
