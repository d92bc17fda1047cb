#include "engine/audio/sdl/MixerAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace sb::audio {
namespace {

// A clip converted once to the device's format. SDL_mixer borrows `pcm` (the chunk is
// made with Mix_QuickLoad_RAW, which does not take ownership).
struct ConvertedClip {
    const int16_t* source = nullptr;  // identity check: the clip this was built from
    std::size_t sourceSize = 0;
    std::vector<Uint8> pcm;
    Mix_Chunk* chunk = nullptr;
};

bool openMixer(std::string& err) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        err = std::string("SDL audio init: ") + SDL_GetError();
        return false;
    }
    // 1024 frames is about 23 ms of latency at 44.1 kHz: short enough for gunfire.
    if (Mix_OpenAudio(kMixerRate, AUDIO_S16SYS, 2, 1024) != 0) {
        err = std::string("Mix_OpenAudio: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

class MixerAudioDevice final : public AudioDevice {
  public:
    MixerAudioDevice(std::string driver, std::string fallbackReason)
        : driver_(std::move(driver)), fallbackReason_(std::move(fallbackReason)) {
        Mix_QuerySpec(&rate_, &format_, &channels_);
        Mix_AllocateChannels(kMixerVoices);
    }

    ~MixerAudioDevice() override {
        Mix_HaltChannel(-1);
        for (auto& [name, converted] : cache_) Mix_FreeChunk(converted.chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void play(const AudioClip& clip, float volumeScale) override {
        Mix_Chunk* chunk = chunkFor(clip);
        if (!chunk) {
            ++stats_.playErrors;
            return;
        }
        int voice = Mix_GroupAvailable(-1);
        if (voice < 0) {
            voice = Mix_GroupOldest(-1);
            if (voice < 0) voice = 0;
            Mix_HaltChannel(voice);
            ++stats_.voicesStolen;
        }
        Mix_Volume(voice, static_cast<int>(gainForScale(volumeScale, master_) * MIX_MAX_VOLUME));
        if (Mix_PlayChannel(voice, chunk, 0) < 0) {
            ++stats_.playErrors;
            lastError_ = clip.name + ": " + Mix_GetError();
            return;
        }
        // A voice started while paused must wait for resume like the others.
        if (paused_) Mix_Pause(voice);
        ++stats_.playsStarted;
    }

    void stopAll() override { Mix_HaltChannel(-1); }

    void setPaused(bool paused) override {
        paused_ = paused;
        if (paused)
            Mix_Pause(-1);
        else
            Mix_Resume(-1);
    }
    [[nodiscard]] bool paused() const override { return paused_; }

    void setMasterVolume(float volume) override {
        master_ = volume > 0.0f ? std::min(volume, 1.0f) : 0.0f;
    }
    [[nodiscard]] float masterVolume() const override { return master_; }

    void forgetClip(const AudioClip& clip) override {
        auto it = cache_.find(clip.name);
        if (it == cache_.end()) return;
        haltVoicesUsing(it->second.chunk);
        Mix_FreeChunk(it->second.chunk);
        cache_.erase(it);
    }

    [[nodiscard]] AudioDeviceStats stats() const override {
        AudioDeviceStats s = stats_;
        s.voicesBusy = Mix_Playing(-1);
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
    void haltVoicesUsing(const Mix_Chunk* chunk) {
        for (int voice = 0; voice < kMixerVoices; ++voice)
            if (Mix_GetChunk(voice) == chunk) Mix_HaltChannel(voice);
    }

    Mix_Chunk* chunkFor(const AudioClip& clip) {
        auto it = cache_.find(clip.name);
        if (it != cache_.end()) {
            if (it->second.source == clip.samples.data() &&
                it->second.sourceSize == clip.samples.size())
                return it->second.chunk;
            // Same name, different data (a reloaded clip): rebuild.
            forgetClip(clip);
        }
        if (clip.samples.empty() || (clip.channels != 1 && clip.channels != 2) ||
            clip.sampleRate <= 0) {
            lastError_ = clip.name + ": clip has no playable samples";
            return nullptr;
        }
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.channels),
                              clip.sampleRate, format_, static_cast<Uint8>(channels_), rate_) < 0) {
            lastError_ = clip.name + ": " + SDL_GetError();
            return nullptr;
        }
        ConvertedClip converted;
        converted.source = clip.samples.data();
        converted.sourceSize = clip.samples.size();
        const int inBytes = static_cast<int>(clip.samples.size() * sizeof(int16_t));
        converted.pcm.resize(static_cast<std::size_t>(inBytes) * std::max(cvt.len_mult, 1));
        std::memcpy(converted.pcm.data(), clip.samples.data(), static_cast<std::size_t>(inBytes));
        if (cvt.needed) {
            cvt.len = inBytes;
            cvt.buf = converted.pcm.data();
            if (SDL_ConvertAudio(&cvt) != 0) {
                lastError_ = clip.name + ": " + SDL_GetError();
                return nullptr;
            }
            converted.pcm.resize(static_cast<std::size_t>(cvt.len_cvt));
        } else {
            converted.pcm.resize(static_cast<std::size_t>(inBytes));
        }
        converted.chunk =
            Mix_QuickLoad_RAW(converted.pcm.data(), static_cast<Uint32>(converted.pcm.size()));
        if (!converted.chunk) {
            lastError_ = clip.name + ": " + Mix_GetError();
            return nullptr;
        }
        // The vector's buffer does not move when the struct is moved into the map.
        return cache_.emplace(clip.name, std::move(converted)).first->second.chunk;
    }

    std::string driver_;
    std::string fallbackReason_;
    int rate_ = kMixerRate;
    Uint16 format_ = AUDIO_S16SYS;
    int channels_ = 2;
    float master_ = 1.0f;
    bool paused_ = false;
    AudioDeviceStats stats_;
    std::string lastError_;
    std::unordered_map<std::string, ConvertedClip> cache_;
};

const char* currentDriver() {
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "unknown";
}

}  // namespace

std::unique_ptr<AudioDevice> createMixerAudioDevice(std::string& err) {
    std::string firstError;
    if (openMixer(firstError)) {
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
    return std::make_unique<MixerAudioDevice>(currentDriver(), firstError);
}

}  // namespace sb::audio
