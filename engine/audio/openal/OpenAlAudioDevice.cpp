#include "engine/audio/openal/OpenAlAudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <emscripten/emscripten.h>
#include <emscripten/eventloop.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "engine/audio/Mixer.h"

namespace sb::audio {
namespace {

constexpr int kRate = 44100;        // the mix's rate; OpenAL resamples to the context's
constexpr int kChunkFrames = 1024;  // about 23 ms a buffer
constexpr int kQueuedBuffers = 4;   // about 93 ms queued: survives a slow frame or two
constexpr double kPumpMs = 10.0;    // how often the queue is topped up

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

// The page decides when sound runs (it stops while the page is hidden as well as while the
// game is paused): Module.setSoundRunning suspends or resumes every OpenAL context's Web Audio
// context, so a paused game costs the phone no audio work at all.
EM_JS(void, offerSoundSwitch, (), {
    Module.setSoundRunning = function(on) {
        for (var id in AL.contexts) {
            var c = AL.contexts[id];
            if (!c || !c.audioCtx) continue;
            if (on && c.audioCtx.state == 'suspended') c.audioCtx.resume();
            if (!on && c.audioCtx.state == 'running') c.audioCtx.suspend();
        }
    };
    Module.soundState = function() {
        for (var id in AL.contexts) {
            var c = AL.contexts[id];
            if (c && c.audioCtx) return c.audioCtx.state;
        }
        return 'none';
    };
});

EM_JS(void, tellPagePaused, (int paused), {
    if (Module.onGamePaused) Module.onGamePaused(paused != 0);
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
        MixerSettings settings;
        settings.sampleRate = kRate;
        settings.voices = kOpenAlVoices;
        mixer_ = std::make_unique<Mixer>(settings);
        alGenSources(1, &source_);
        alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
        alGenBuffers(kQueuedBuffers, buffers_.data());
        pcm_.resize(static_cast<size_t>(kChunkFrames) * 2);
        for (ALuint b : buffers_) queue(b);
        alSourcePlay(source_);
        resumeAudioOnFirstGesture();
        offerSoundSwitch();
        timer_ = emscripten_set_interval(&OpenAlAudioDevice::pump, kPumpMs, this);
    }

    ~OpenAlAudioDevice() override {
        if (timer_) emscripten_clear_interval(timer_);
        // Single-source calls only: 3.1.6's alSourceStopv and the other *v forms throw.
        alSourceStop(source_);
        alSourcei(source_, AL_BUFFER, 0);
        alDeleteSources(1, &source_);
        alDeleteBuffers(kQueuedBuffers, buffers_.data());
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
    }

    void play(const AudioClip& clip, const PlayRequest& request) override {
        countPlay(stats_, mixer_->play(clip, request, master_));
    }

    void setListener(const std::optional<ListenerPose>& listener) override {
        mixer_->setListener(listener);
    }
    void stopAll() override { mixer_->stopAll(); }
    // Paused, the queue is not topped up (no 10 ms timer) and the page suspends the sound.
    void setPaused(bool paused) override {
        if (paused == mixer_->paused()) return;
        mixer_->setPaused(paused);
        if (paused) {
            emscripten_clear_interval(timer_);
            timer_ = 0;
        } else {
            timer_ = emscripten_set_interval(&OpenAlAudioDevice::pump, kPumpMs, this);
        }
        tellPagePaused(paused ? 1 : 0);
    }
    [[nodiscard]] bool paused() const override { return mixer_->paused(); }
    void setMasterVolume(float volume) override { master_ = clampMasterVolume(volume); }
    [[nodiscard]] float masterVolume() const override { return master_; }
    void setBusVolume(AudioBus bus, float volume) override { mixer_->setBusVolume(bus, volume); }
    [[nodiscard]] float busVolume(AudioBus bus) const override { return mixer_->busVolume(bus); }
    void stopClip(const AudioClip& clip) override { mixer_->stopClip(clip); }

    [[nodiscard]] AudioDeviceStats stats() const override {
        AudioDeviceStats s = stats_;
        s.voicesBusy = mixer_->busyVoices();
        return s;
    }

    [[nodiscard]] std::string describe() const override {
        ALCint rate = 0;
        alcGetIntegerv(device_, ALC_FREQUENCY, 1, &rate);
        return "OpenAL on Web Audio (mix at " + std::to_string(kRate) + " Hz to " +
               std::to_string(rate) + " Hz, 2 ch, " + std::to_string(kOpenAlVoices) + " voices, " +
               (audioContextRunning() ? "running" : "waiting for the first touch") + ")";
    }

  private:
    static void pump(void* self) { static_cast<OpenAlAudioDevice*>(self)->topUp(); }

    // Refills every buffer the source has played and restarts it after an underrun (a
    // background tab's timer slows down, and the queue runs dry).
    void topUp() {
        ALint processed = 0;
        alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
        for (ALint i = 0; i < processed; ++i) {
            ALuint b = 0;
            alSourceUnqueueBuffers(source_, 1, &b);
            queue(b);
        }
        ALint state = AL_STOPPED;
        alGetSourcei(source_, AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING) alSourcePlay(source_);
    }

    void queue(ALuint buffer) {
        mixer_->renderS16(pcm_.data(), kChunkFrames, 2);
        alBufferData(buffer, AL_FORMAT_STEREO16, pcm_.data(),
                     static_cast<ALsizei>(pcm_.size() * sizeof(int16_t)), kRate);
        alSourceQueueBuffers(source_, 1, &buffer);
    }

    ALCdevice* device_;
    ALCcontext* context_;
    ALuint source_ = 0;
    std::array<ALuint, kQueuedBuffers> buffers_{};
    std::vector<int16_t> pcm_;
    std::unique_ptr<Mixer> mixer_;
    float master_ = 1.0f;
    AudioDeviceStats stats_;
    long timer_ = 0;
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
