#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace sb::audio {

// One recorded play() call.
struct PlayRecord {
    std::string clipName;
    float volumeScale = 0.0f;
};

// "sound CLIP VOLUME", the line the console prints for a play, e.g. "sound explosion 5".
std::string formatPlay(const PlayRecord& play);

// A device for tests and servers: opens nothing, makes no sound, and remembers every
// play in the order it was asked for.
class HeadlessAudioDevice final : public AudioDevice {
  public:
    void play(const AudioClip& clip, float volumeScale) override;
    void stopAll() override { ++stopAllCount_; }
    void setPaused(bool paused) override { paused_ = paused; }
    [[nodiscard]] bool paused() const override { return paused_; }
    void setMasterVolume(float volume) override;
    [[nodiscard]] float masterVolume() const override { return masterVolume_; }
    [[nodiscard]] AudioDeviceStats stats() const override;
    [[nodiscard]] std::string describe() const override { return "headless (no output)"; }

    // Returns the plays recorded since the last call, oldest first, and forgets them.
    std::vector<PlayRecord> takePlays();
    [[nodiscard]] const std::vector<PlayRecord>& pendingPlays() const { return plays_; }
    [[nodiscard]] int stopAllCount() const { return stopAllCount_; }

  private:
    std::vector<PlayRecord> plays_;
    int totalPlays_ = 0;
    int stopAllCount_ = 0;
    bool paused_ = false;
    float masterVolume_ = 1.0f;
};

}  // namespace sb::audio
