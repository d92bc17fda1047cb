#pragma once
// The software mix behind every sound device: voices with priorities and a per-clip limit,
// positional stereo from the listener, the music and effects volumes, the music's spread, a
// bus gain and the master limiter. Backends only hand
// it a buffer to fill (SDL's callback, a test, an offline render); it knows no backend.
// Not thread-safe: a backend whose output runs on another thread locks around every call.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Limiter.h"
#include "engine/audio/Spatial.h"
#include "engine/audio/VoiceAllocator.h"

namespace sb::audio {

struct MixerSettings {
    int sampleRate = 44100;
    int voices = 32;
    // A clip's share of the voices unless its play says otherwise: enough for a burst of
    // gunfire or a chain of explosions, never the whole mix.
    int defaultClipVoiceLimit = 6;
    // Gain of the summed voices before the limiter: headroom so that ordinary combat stays
    // below the limiter and only the densest moments are held down. 0.76 keeps the mix as
    // loud as it was when the clips were made 0.9 dB nearer full scale (before Vorbis coding,
    // whose overshoot they now leave room for).
    float busGain = 0.76f;
    // The music is mono and sounds centred; it is spread across the stereo field by
    // complementary combs (left: music + w x music delayed, right: music - w x music delayed).
    // Left plus right is the music unchanged, so a phone's mono speaker hears it as before,
    // while headphones hear it wide instead of as one point between the ears.
    float musicWidth = 0.5f;
    float musicWidthDelaySeconds = 0.015f;
    LimiterSettings limiter;
};

enum class PlayOutcome { Started, StartedByStealing, Dropped, Refused };

// Adds one play's outcome to a device's counters: every device that mixes through a Mixer
// keeps the same statistics (a play that steals a voice has started too).
void countPlay(AudioDeviceStats& stats, PlayOutcome outcome);

class Mixer {
  public:
    explicit Mixer(MixerSettings settings = {});

    // Starts a one-shot; master scales the request's gain. Refused: the clip has nothing
    // playable. Dropped: every voice it could take sounds something more important.
    PlayOutcome play(const AudioClip& clip, const PlayRequest& request, float master);
    void setListener(const std::optional<ListenerPose>& listener);
    void stopAll();
    void stopClip(const AudioClip& clip);
    void setPaused(bool paused) { paused_ = paused; }
    // Volume of one bus (clamped as the master volume is); sounding voices of the bus move to
    // it across the next rendered block.
    void setBusVolume(AudioBus bus, float volume);
    [[nodiscard]] float busVolume(AudioBus bus) const { return busVolumes_[busIndex(bus)]; }
    [[nodiscard]] bool paused() const { return paused_; }

    // Mixes the next `frames` stereo frames (interleaved, -1..1) into `out`, overwriting
    // it. While paused the output is silence and no voice advances.
    void render(float* out, int frames);
    // The same, as 16-bit samples on `channels` channels (1: the two sides averaged;
    // more than 2: left and right, the rest silent).
    void renderS16(int16_t* out, int frames, int channels);

    [[nodiscard]] int busyVoices() const;
    [[nodiscard]] const MixerSettings& settings() const { return settings_; }
    [[nodiscard]] const LimiterStats& limiterStats() const { return limiter_.stats(); }

  private:
    struct Voice {
        const AudioClip* clip = nullptr;
        // What sounds now: the clip itself, or of a sectioned clip the part of its section.
        const AudioClip* part = nullptr;
        std::size_t section = 0;  // of a sectioned clip, the place in its order
        double position = 0.0;    // in the part's frames
        double step = 1.0;        // clip frames per output frame
        float gain = 0.0f;        // volume scale and master, before position
        std::optional<glm::vec3> position3;
        float minDistance = 0.0f, rolloff = 0.0f;
        AudioBus bus = AudioBus::Effects;
        StereoGains target;  // what the listener should hear now
        StereoGains heard;   // what the last render ended at (ramped toward target)
    };

    static std::size_t busIndex(AudioBus bus) { return bus == AudioBus::Music ? 0 : 1; }
    StereoGains gainsFor(const Voice& voice) const;
    // The part after the voice's own (nullptr at the end), and a step onto it.
    static const AudioClip* followingPart(const Voice& voice);
    static bool enterNextSection(Voice& voice);
    void mixVoice(Voice& voice, VoiceSlot& slot, float* out, int frames);

    MixerSettings settings_;
    std::vector<Voice> voices_;
    std::vector<VoiceSlot> slots_;
    std::optional<ListenerPose> listener_;
    std::array<float, 2> busVolumes_{1.0f, 1.0f};  // what each bus is set to
    std::array<float, 2> busHeard_{1.0f, 1.0f};    // what the last render ended at
    Limiter limiter_;
    std::vector<float> scratch_;
    std::vector<float> music_;       // the music bus of the block being rendered
    std::vector<float> musicDelay_;  // the last musicWidthDelaySeconds of the music's middle
    std::size_t musicDelayAt_ = 0;
    std::size_t musicDelayTail_ = 0;  // frames of music still in the delay line
    uint64_t started_ = 0;
    bool paused_ = false;
};

}  // namespace sb::audio
