/*
 * Opens an audio output through SDL and has the engine's Mixer fill it from SDL_mixer's music
 * hook. The factory tries the default driver, then the dummy one, and wraps whichever opened in a
 * MixerAudioDevice, which closes the output again in its destructor. Game calls and the audio
 * callback meet at the one Mixer, under mutex_. Sound settings live in the mixer except the master
 * volume, which the device keeps and hands over with each play.
 */
#include "engine/audio/sdl/MixerAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/audio/sdl/StderrCapture.h"

namespace sb::audio {
namespace {

bool openMixer(std::string& err) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        err = std::string("SDL audio init: ") + SDL_GetError();
        return false;
    }
    // 1024 frames is about 23 ms of latency at 44.1 kHz: short enough for gunfire.
    if (Mix_OpenAudio(kMixerRate, AUDIO_S16SYS, 2, 1024) != 0) {
        err = std::string("Mix_OpenAudio: ") + Mix_GetError();
        // Undo the init so that a second attempt starts afresh: SDL picks its driver when the
        // audio subsystem is initialised, not when the device is opened.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

// SDL_mixer opens the output and calls the engine's mix through its music hook; its own
// channels stay unused. The mix runs on SDL's audio thread, so every call from the game
// takes the lock.
class MixerAudioDevice final : public AudioDevice {
  public:
    // Expects the output to be open already, since openMixer ran first; from here on this object
    // owns it.
    MixerAudioDevice(std::string driver, std::string fallbackReason)
        : driver_(std::move(driver)), fallbackReason_(std::move(fallbackReason)) {
        // Ask what was really opened. The mixer has to render at the device's true rate, or sounds
        // would play at the wrong pitch and speed.
        Mix_QuerySpec(&rate_, &format_, &channels_);
        MixerSettings settings;
        settings.sampleRate = rate_ > 0 ? rate_ : kMixerRate;
        settings.voices = kMixerVoices;
        mixer_ = std::make_unique<Mixer>(settings);
        Mix_AllocateChannels(0);
        // Hooked last: from this call on the audio thread may enter fill, which needs mixer_ to
        // exist.
        Mix_HookMusic(&MixerAudioDevice::fill, this);
    }

    // The reverse of the setup. Unhooking comes first so that no callback reaches this object
    // while it is taken apart; the mixer itself is freed after this body, as a member. The quit
    // balances the init in openMixer.
    ~MixerAudioDevice() override {
        Mix_HookMusic(nullptr, nullptr);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void play(const AudioClip& clip, const PlayRequest& request) override {
        std::lock_guard lock(mutex_);
        countPlay(stats_, mixer_->play(clip, request, master_));
    }

    void setListener(const std::optional<ListenerPose>& listener) override {
        std::lock_guard lock(mutex_);
        mixer_->setListener(listener);
    }

    void stopAll() override {
        std::lock_guard lock(mutex_);
        mixer_->stopAll();
    }

    void setPaused(bool paused) override {
        std::lock_guard lock(mutex_);
        mixer_->setPaused(paused);
    }
    [[nodiscard]] bool paused() const override {
        std::lock_guard lock(mutex_);
        return mixer_->paused();
    }

    // Takes no lock because fill does not read master_. The new value goes to the mixer with the
    // plays that follow; nothing is sent here about sounds that are already playing.
    void setMasterVolume(float volume) override { master_ = clampMasterVolume(volume); }
    [[nodiscard]] float masterVolume() const override { return master_; }

    void setBusVolume(AudioBus bus, float volume) override {
        std::lock_guard lock(mutex_);
        mixer_->setBusVolume(bus, volume);
    }
    [[nodiscard]] float busVolume(AudioBus bus) const override {
        std::lock_guard lock(mutex_);
        return mixer_->busVolume(bus);
    }

    void stopClip(const AudioClip& clip) override {
        std::lock_guard lock(mutex_);
        mixer_->stopClip(clip);
    }

    [[nodiscard]] AudioDeviceStats stats() const override {
        std::lock_guard lock(mutex_);
        // Work on a copy: the running counts come from stats_, while the number of busy voices is
        // asked of the mixer at the moment of the call.
        AudioDeviceStats s = stats_;
        s.voicesBusy = mixer_->busyVoices();
        return s;
    }

    [[nodiscard]] std::string describe() const override {
        std::string text = "SDL_mixer (driver " + driver_ + ", " + std::to_string(rate_) + " Hz, " +
                           std::to_string(channels_) + " ch, " + std::to_string(kMixerVoices) +
                           " voices)";
        if (!fallbackReason_.empty()) text += "; default driver failed: " + fallbackReason_;
        return text;
    }

  private:
    // The hook takes a plain function and a user pointer, so this static step turns the pointer
    // given at Mix_HookMusic back into the device.
    static void fill(void* self, Uint8* stream, int bytes) {
        static_cast<MixerAudioDevice*>(self)->fill(stream, bytes);
    }

    void fill(Uint8* stream, int bytes) {
        // At least 1, so that the division below cannot be by zero.
        const int channels = std::max(channels_, 1);
        if (format_ != AUDIO_S16SYS) {
            // Mix_OpenAudio asks for 16-bit samples and does not allow SDL to change that.
            std::fill(stream, stream + bytes, Uint8{0});
            return;
        }
        // A 16-bit sample is two bytes and a frame holds one sample per channel: 4096 bytes in
        // stereo are 4096 / (2 * 2) = 1024 frames.
        const int frames = bytes / (2 * channels);
        std::lock_guard lock(mutex_);
        mixer_->renderS16(reinterpret_cast<int16_t*>(stream), frames, channels);
    }

    std::string driver_;
    std::string fallbackReason_;
    int rate_ = kMixerRate;
    Uint16 format_ = AUDIO_S16SYS;
    int channels_ = 2;
    float master_ = 1.0f;
    AudioDeviceStats stats_;
    // Mutable so that the const getters can lock it too.
    mutable std::mutex mutex_;
    std::unique_ptr<Mixer> mixer_;
};

const char* currentDriver() {
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "unknown";
}

}  // namespace

std::unique_ptr<AudioDevice> createMixerAudioDevice(std::string& err) {
    std::string firstError;
    StderrCapture capture;
    const bool opened = openMixer(firstError);
    // Give stderr back before printing anything, or the lines below would land in the capture.
    // When the open failed, this text is dropped and firstError alone tells the story.
    const std::string libraryNoise = capture.release();
    if (opened) {
        // A device that opened may still have had something worth saying.
        if (!libraryNoise.empty()) std::fputs(libraryNoise.c_str(), stderr);
        err.clear();
        return std::make_unique<MixerAudioDevice>(currentDriver(), "");
    }
    // No usable output (typical on build machines and headless phones-in-a-rack): keep the
    // game running on the dummy driver, which consumes audio in real time without output.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string secondError;
    if (!openMixer(secondError)) {
        err = "audio: cannot open a device (" + firstError + "); dummy driver also failed (" +
              secondError + ")";
        return nullptr;
    }
    std::fprintf(stderr, "audio: %s; using the dummy driver (no sound output)\n",
                 firstError.c_str());
    err.clear();
    // The first error goes along as the fallback reason, which describe() appends to its text.
    return std::make_unique<MixerAudioDevice>(currentDriver(), firstError);
}

}  // namespace sb::audio
