#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"

namespace sb::audio {

// One recorded play() call.
struct PlayRecord {
    std::string clipName;
    float volumeScale = 0.0f;
    AudioBus bus = AudioBus::Effects;
    double seconds = 0.0;               // how long the clip sounds
    std::optional<glm::vec3> position;  // where a placed play sounds from
};

// "sound CLIP VOLUME", the line the console prints for a play, e.g. "sound explosion 5".
std::string formatPlay(const PlayRecord& play);

// Plays a headless device keeps for takePlays() at most: hours of play without anyone
// reading them must not grow memory (a wave makes a few hundred plays a second at most, so
// this is well over a minute of them). Older unread plays are dropped, and counted.
constexpr std::size_t kMaxRecordedPlays = 16384;

// A device for tests and servers: opens nothing, makes no sound, and remembers the plays in
// the order they were asked for (the latest kMaxRecordedPlays of them). On request it also
// runs the same mix as a real device, rendered on demand (benchmarks of the mix).
class HeadlessAudioDevice final : public AudioDevice {
  public:
    explicit HeadlessAudioDevice(std::size_t maxRecordedPlays = kMaxRecordedPlays);

    void play(const AudioClip& clip, const PlayRequest& request) override;
    void setListener(const std::optional<ListenerPose>& listener) override;
    void stopAll() override;
    void setPaused(bool paused) override;
    [[nodiscard]] bool paused() const override { return paused_; }
    void setMasterVolume(float volume) override;
    [[nodiscard]] float masterVolume() const override { return masterVolume_; }
    void setBusVolume(AudioBus bus, float volume) override;
    [[nodiscard]] float busVolume(AudioBus bus) const override;
    void stopClip(const AudioClip& clip) override;
    [[nodiscard]] AudioDeviceStats stats() const override;
    [[nodiscard]] std::string describe() const override { return "headless (no output)"; }

    // Returns the plays recorded since the last call, oldest first, and forgets them.
    std::vector<PlayRecord> takePlays();
    [[nodiscard]] const std::deque<PlayRecord>& pendingPlays() const { return plays_; }
    // Unread plays dropped to keep the record bounded, since the device was made.
    [[nodiscard]] long long droppedRecords() const { return droppedRecords_; }
    [[nodiscard]] int stopAllCount() const { return stopAllCount_; }
    // Names of the clips stopped by stopClip, oldest first.
    [[nodiscard]] std::vector<std::string> stoppedClips() const {
        return {stoppedClips_.begin(), stoppedClips_.end()};
    }
    [[nodiscard]] const std::optional<ListenerPose>& listener() const { return listener_; }

    // Starts mixing every later play as a real device would; render() then yields the mix.
    void enableMix(const MixerSettings& settings = {});
    // The next `frames` stereo frames of the mix (needs enableMix); returns false without it.
    bool render(int16_t* stereo, int frames);
    [[nodiscard]] const Mixer* mixer() const { return mixer_.get(); }

  private:
    std::size_t maxRecordedPlays_;
    std::deque<PlayRecord> plays_;
    long long droppedRecords_ = 0;
    std::unique_ptr<Mixer> mixer_;
    std::optional<ListenerPose> listener_;
    AudioDeviceStats stats_;
    int stopAllCount_ = 0;
    // A queue: once full, each stop drops the oldest (a scene's teardown stops every source).
    std::deque<std::string> stoppedClips_;
    bool paused_ = false;
    float masterVolume_ = 1.0f;
    // Kept here as well as in the mixer: the volumes hold with no mix, and carry into one.
    float musicVolume_ = 1.0f, effectsVolume_ = 1.0f;
};

}  // namespace sb::audio
