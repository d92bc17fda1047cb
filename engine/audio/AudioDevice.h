#pragma once

#include <glm/vec3.hpp>
#include <optional>
#include <string>

#include "engine/audio/AudioClip.h"

namespace sb::audio {

// Counters a device keeps since it was opened; used by the console and by tests.
struct AudioDeviceStats {
    int playsStarted = 0;  // one-shots that reached a voice
    int voicesStolen = 0;  // plays that cut off a sounding voice of less importance
    int playsDropped = 0;  // plays refused: every voice (or the clip's share) was busy with
                           // sounds more important than this one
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
// A master volume as every device keeps it: within 0..1, and silence for NaN.
float clampMasterVolume(float volume);

// The two volumes a player sets apart: the music, and every other sound (shots, hits, the
// interface). Each scales its plays on top of the master volume, sounding ones included.
enum class AudioBus { Music, Effects };

// Importance of a play when voices run short: a busy voice is only taken by a play of at
// least its priority. Music sits above everything, so a wave's gunfire never cuts it.
constexpr int kPriorityLowest = 0;
constexpr int kPriorityDefault = 128;
constexpr int kPriorityHighest = 255;

// How one play sounds. A play with a position is placed in the world: panned by where it is
// relative to the listener and quieter with distance; without one it sounds centred at its
// plain gain (music, the interface).
struct PlayRequest {
    PlayRequest() = default;
    // A plain play at a volume scale, as most callers want: play(clip, 2).
    PlayRequest(float scale) : volumeScale(scale) {}  // NOLINT(google-explicit-constructor)

    float volumeScale = 1.0f;
    std::optional<glm::vec3> position;
    float minDistance = 6.0f;  // world units; full volume up to here
    float rolloff = 1.0f;      // how fast the volume falls beyond minDistance (0: not at all)
    int priority = kPriorityDefault;
    // Most voices this clip may hold at once (a crowd's footsteps take a few voices, not all
    // of them); 0 means the device's default.
    int clipVoiceLimit = 0;
    AudioBus bus = AudioBus::Effects;
};

// The ears of the scene: where they are and which way is their right.
struct ListenerPose {
    glm::vec3 position{0.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f};
};

// Plays clips as one-shots: each play() starts a new voice that sounds once and ends;
// many voices sound at once. Clips must outlive the device or be cleared with
// forgetClip() before they are destroyed (backends may keep pointers to their samples).
class AudioDevice {
  public:
    virtual ~AudioDevice() = default;

    virtual void play(const AudioClip& clip, const PlayRequest& request) = 0;
    // The pose positional plays are heard from; none (the default) hears every play centred.
    virtual void setListener(const std::optional<ListenerPose>& listener) = 0;
    virtual void stopAll() = 0;
    // Pauses every voice where it is; resuming carries on from the same place.
    virtual void setPaused(bool paused) = 0;
    [[nodiscard]] virtual bool paused() const = 0;
    // 0..1, applied to voices started afterwards.
    virtual void setMasterVolume(float volume) = 0;
    [[nodiscard]] virtual float masterVolume() const = 0;
    // 0..1 for one bus (NaN: silence). Unlike the master volume it reaches the voices already
    // sounding too, within one mix block, so a settings slider is heard as it moves.
    virtual void setBusVolume(AudioBus bus, float volume) = 0;
    [[nodiscard]] virtual float busVolume(AudioBus bus) const = 0;
    // Stops every voice playing this clip (the music of a scene that is gone).
    virtual void stopClip(const AudioClip& clip) = 0;
    // Drops anything cached for this clip (stopping voices that use it).
    virtual void forgetClip(const AudioClip& clip) { stopClip(clip); }
    [[nodiscard]] virtual AudioDeviceStats stats() const = 0;
    // Human-readable backend and driver, e.g. "SDL_mixer (driver dummy, 44100 Hz, 2 ch)".
    [[nodiscard]] virtual std::string describe() const = 0;
};

}  // namespace sb::audio
