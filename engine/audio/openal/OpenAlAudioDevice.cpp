#include "engine/audio/openal/OpenAlAudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_map>

namespace sb::audio {
namespace {

// Web Audio starts suspended until a user gesture; touchend and click count as one on every
// phone browser, touchstart not on all. Resumes every OpenAL context once and stops listening.
// clang-format off (JavaScript)
EM_JS(void, resumeAudioOnFirstGesture, (), {
    var events = [ 'touchend', 'mouseup', 'keydown' ];
    function resume() {
        var resumed = false;
        for (var id in AL.contexts) {
            var c = AL.contexts[id];
            if (c && c.audioCtx) {
                if (c.audioCtx.state == 'suspended') c.audioCtx.resume();
                resumed = true;
            }
        }
        if (!resumed) return;
        events.forEach(function(e) { document.removeEventListener(e, resume, true); });
    }
    events.forEach(function(e) { document.addEventListener(e, resume, true); });
});

EM_JS(int, audioContextRunning, (), {
    for (var id in AL.contexts) {
        var c = AL.contexts[id];
        if (c && c.audioCtx && c.audioCtx.state == 'running') return 1;
    }
    return 0;
});
// clang-format on

class OpenAlAudioDevice final : public AudioDevice {
  public:
    OpenAlAudioDevice(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
        alGenSources(kOpenAlVoices, sources_.data());
        for (ALuint s : sources_) {
            // Every sound is heard from the listener's place: the game mixes in 2D.
            alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
            alSource3f(s, AL_POSITION, 0.0f, 0.0f, 0.0f);
        }
        resumeAudioOnFirstGesture();
    }

    ~OpenAlAudioDevice() override {
        stopAll();
        // One source at a time: 3.1.6's alDeleteSources is fine, but the *v play/stop/pause
        // calls are not, so this file never relies on the vector forms.
        for (ALuint& s : sources_) {
            alSourcei(s, AL_BUFFER, 0);
            alDeleteSources(1, &s);
        }
        for (auto& [name, cached] : buffers_) alDeleteBuffers(1, &cached.buffer);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
    }

    void play(const AudioClip& clip, float volumeScale) override {
        const ALuint buffer = bufferFor(clip);
        if (!buffer) {
            ++stats_.playErrors;
            return;
        }
        int voice = freeVoice();
        if (voice < 0) {
            voice = oldestVoice();
            // 3.1.6 throws on alSourceStopv and friends: the single-source calls only.
            alSourceStop(sources_[static_cast<size_t>(voice)]);
            ++stats_.voicesStolen;
        }
        const ALuint s = sources_[static_cast<size_t>(voice)];
        alSourcei(s, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcef(s, AL_GAIN, gainForScale(volumeScale, master_));
        alSourcePlay(s);
        // A voice started while paused waits for resume like the others.
        if (paused_) alSourcePause(s);
        if (alGetError() != AL_NO_ERROR) {
            ++stats_.playErrors;
            return;
        }
        started_[static_cast<size_t>(voice)] = ++playCounter_;
        ++stats_.playsStarted;
    }

    void stopAll() override {
        for (ALuint s : sources_) alSourceStop(s);
    }

    void setPaused(bool paused) override {
        if (paused == paused_) return;
        paused_ = paused;
        for (ALuint s : sources_) {
            const ALint state = stateOf(s);
            if (paused && state == AL_PLAYING) alSourcePause(s);
            if (!paused && state == AL_PAUSED) alSourcePlay(s);
        }
    }
    [[nodiscard]] bool paused() const override { return paused_; }

    void setMasterVolume(float volume) override {
        master_ = volume > 0.0f ? std::min(volume, 1.0f) : 0.0f;
    }
    [[nodiscard]] float masterVolume() const override { return master_; }

    void forgetClip(const AudioClip& clip) override {
        auto it = buffers_.find(clip.name);
        if (it == buffers_.end()) return;
        for (ALuint s : sources_) {
            ALint bound = 0;
            alGetSourcei(s, AL_BUFFER, &bound);
            if (static_cast<ALuint>(bound) == it->second.buffer) {
                alSourceStop(s);
                alSourcei(s, AL_BUFFER, 0);
            }
        }
        alDeleteBuffers(1, &it->second.buffer);
        buffers_.erase(it);
    }

    [[nodiscard]] AudioDeviceStats stats() const override {
        AudioDeviceStats s = stats_;
        s.voicesBusy = 0;
        for (ALuint source : sources_) {
            const ALint state = stateOf(source);
            if (state == AL_PLAYING || state == AL_PAUSED) ++s.voicesBusy;
        }
        return s;
    }

    [[nodiscard]] std::string describe() const override {
        ALCint rate = 0;
        alcGetIntegerv(device_, ALC_FREQUENCY, 1, &rate);
        return "OpenAL on Web Audio (" + std::to_string(rate) + " Hz, " +
               std::to_string(kOpenAlVoices) + " voices, " +
               (audioContextRunning() ? "running" : "waiting for the first touch") + ")";
    }

  private:
    struct CachedBuffer {
        const int16_t* source = nullptr;  // identity check: the clip this was built from
        size_t sourceSize = 0;
        ALuint buffer = 0;
    };

    static ALint stateOf(ALuint source) {
        ALint state = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        return state;
    }

    int freeVoice() const {
        for (int v = 0; v < kOpenAlVoices; ++v) {
            const ALint state = stateOf(sources_[static_cast<size_t>(v)]);
            if (state != AL_PLAYING && state != AL_PAUSED) return v;
        }
        return -1;
    }

    int oldestVoice() const {
        return static_cast<int>(std::min_element(started_.begin(), started_.end()) -
                                started_.begin());
    }

    ALuint bufferFor(const AudioClip& clip) {
        if (auto it = buffers_.find(clip.name); it != buffers_.end()) {
            if (it->second.source == clip.samples.data() &&
                it->second.sourceSize == clip.samples.size())
                return it->second.buffer;
            forgetClip(clip);  // same name, new data: a reloaded clip
        }
        if (clip.samples.empty() || (clip.channels != 1 && clip.channels != 2) ||
            clip.sampleRate <= 0)
            return 0;
        CachedBuffer cached;
        cached.source = clip.samples.data();
        cached.sourceSize = clip.samples.size();
        alGenBuffers(1, &cached.buffer);
        alBufferData(cached.buffer, clip.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
                     clip.samples.data(),
                     static_cast<ALsizei>(clip.samples.size() * sizeof(int16_t)), clip.sampleRate);
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &cached.buffer);
            return 0;
        }
        return buffers_.emplace(clip.name, cached).first->second.buffer;
    }

    ALCdevice* device_;
    ALCcontext* context_;
    std::array<ALuint, kOpenAlVoices> sources_{};
    std::array<uint64_t, kOpenAlVoices> started_{};
    uint64_t playCounter_ = 0;
    float master_ = 1.0f;
    bool paused_ = false;
    AudioDeviceStats stats_;
    std::unordered_map<std::string, CachedBuffer> buffers_;
};

}  // namespace

std::unique_ptr<AudioDevice> createOpenAlAudioDevice(std::string& err) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        err = "OpenAL: no audio output (this browser has no Web Audio)";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        err = "OpenAL: cannot create a context";
        return nullptr;
    }
    return std::make_unique<OpenAlAudioDevice>(device, context);
}

}  // namespace sb::audio
