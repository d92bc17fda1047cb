#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/ClipLibrary.h"
#include "engine/audio/sdl/MixerAudioDevice.h"

namespace sb::audio {
namespace {

class MixerAudioDeviceTest : public ::testing::Test {
  protected:
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    ClipLibrary library{"assets/sounds"};

    const AudioClip& clip(const char* name) {
        std::string err;
        const AudioClip* c = library.get(name, err);
        if (!c) ADD_FAILURE() << err;
        static const AudioClip empty;
        return c ? *c : empty;
    }
};

TEST_F(MixerAudioDeviceTest, FortyOverlappingPlaysFillEveryVoiceAndStealTheRest) {
    std::string err;
    auto device = createMixerAudioDevice(err);
    ASSERT_NE(device, nullptr) << err;
    EXPECT_NE(device->describe().find("dummy"), std::string::npos) << device->describe();

    // Explosions last 1.7 s, so all forty overlap; music clips at 22050 Hz get resampled.
    const AudioClip& boom = clip("explosion");
    for (int i = 0; i < 38; ++i) device->play(boom, i % 2 ? 5.0f : 3.0f);
    device->play(clip("bgm"), 1);
    device->play(clip("player_shot"), 2);

    const AudioDeviceStats stats = device->stats();
    EXPECT_EQ(stats.playErrors, 0);
    EXPECT_EQ(stats.playsStarted, 40);
    EXPECT_EQ(stats.voicesStolen, 40 - kMixerVoices);
    EXPECT_EQ(stats.voicesBusy, kMixerVoices);

    device->setPaused(true);
    EXPECT_TRUE(device->paused());
    device->play(boom, 1);  // starts paused, does not fail
    device->setPaused(false);
    device->stopAll();
    EXPECT_EQ(device->stats().voicesBusy, 0);
    EXPECT_EQ(device->stats().playErrors, 0);
}

TEST_F(MixerAudioDeviceTest, ReopensAfterCloseAndRefusesClipsWithoutSamples) {
    for (int round = 0; round < 2; ++round) {
        std::string err;
        auto device = createMixerAudioDevice(err);
        ASSERT_NE(device, nullptr) << "round " << round << ": " << err;
        AudioClip empty;
        empty.name = "empty";
        device->play(empty, 1);
        EXPECT_EQ(device->stats().playErrors, 1);
        device->play(clip("click"), 1);
        EXPECT_EQ(device->stats().playsStarted, 1);
    }
}

TEST_F(MixerAudioDeviceTest, FallsBackToTheDummyDriverWhenTheDefaultCannotOpen) {
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    std::string err;
    auto device = createMixerAudioDevice(err);
    ASSERT_NE(device, nullptr) << err;
    EXPECT_NE(device->describe().find("driver dummy"), std::string::npos) << device->describe();
    EXPECT_NE(device->describe().find("default driver failed"), std::string::npos);
    device->play(clip("footstep"), 1);
    EXPECT_EQ(device->stats().playsStarted, 1);
}

}  // namespace
}  // namespace sb::audio
