#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"

namespace sb::audio {

// Voices of the SDL device: enough that a wave's shots and explosions do not cut each other
// off; past this, plays take the voices of less important sounds (see VoiceAllocator).
constexpr int kMixerVoices = 32;
// Output rate of the device, frames per second.
constexpr int kMixerRate = 44100;

// Opens SDL's audio output through SDL_mixer, which then plays the engine's own mix (Mixer:
// voices, positional stereo, the limiter). When the default driver cannot open a device (no
// sound card, no server) it falls back to SDL's "dummy" driver by itself, with one line on
// stderr, so a game always gets a working device; describe() tells which driver is in use.
// Returns nullptr with `err` set only when even the dummy driver fails.
[[nodiscard]] std::unique_ptr<AudioDevice> createMixerAudioDevice(std::string& err);

}  // namespace sb::audio
