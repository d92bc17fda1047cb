#pragma once

#include <string>

#include "engine/audio/AudioClip.h"

namespace sb::audio {

// Counters a device keeps since it was opened; used by the console and by tests.
struct AudioDeviceStats {
    int playsStarted = 0;  // one-shots that reached a voice
    int voicesStolen = 0;  // plays that had to cut off the oldest sounding voice
    int playErrors = 0;    // plays that the backend refused (bad clip, backend failure)
    int voicesBusy = 0;    // voices sounding right now
};

// Volume scales in the game are small integers (1 for music and footsteps, 2 for shots,
// 3 and 5 for explosions). Summing several loud one-shots easily clips, so the scale is
// mapped through a soft knee: gain = scale / (scale + kVolumeKnee), giving 1 -> 0.33,
// 2 -> 0.5, 3 -> 0.6, 5 -> 0.71, never above 1. The master volume multiplies on top.
constexpr float kVolumeKnee = 2.0f;

// Linear gain 0..1 for a volume scale (clamped to >= 0) and a master volume 0..1.
float gainForScale(float volumeScale, float masterVolume);

// Plays clips as one-shots: each play() starts a new voice that sounds once and ends;
// many voices sound at once. Clips must outlive the device or be cleared with
// forgetClip() before they are destroyed (backends may cache a converted copy).
class AudioDevice {
  public:
    virtual ~AudioDevice() = default;

    virtual void play(const AudioClip& clip, float volumeScale) = 0;
    virtual void stopAll() = 0;
    // Pauses every voice where it is; resuming carries on from the same place.
    virtual void setPaused(bool paused) = 0;
    [[nodiscard]] virtual bool paused() const = 0;
    // 0..1, applied to voices started afterwards.
    virtual void setMasterVolume(float volume) = 0;
    [[nodiscard]] virtual float masterVolume() const = 0;
    // Drops anything cached for this clip (stopping voices that use it).
    virtual void forgetClip(const AudioClip& clip) { (void)clip; }
    [[nodiscard]] virtual AudioDeviceStats stats() const = 0;
    // Human-readable backend and driver, e.g. "SDL_mixer (driver dummy, 44100 Hz, 2 ch)".
    [[nodiscard]] virtual std::string describe() const = 0;
};

}  // namespace sb::audio
