#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"

namespace sb::audio {

// Voices the engine's mix keeps in the browser: as many as on the desktop.
constexpr int kOpenAlVoices = 32;

// Sound in the browser: the engine's own mix (engine/audio/Mixer) streamed through one
// OpenAL source of Emscripten's Web Audio backend, topped up from a timer. Phones keep a
// page's audio suspended until the player touches it, so the device resumes it on the first
// touch, click or key. Null with err set when there is no audio output at all.
[[nodiscard]] std::unique_ptr<AudioDevice> createOpenAlAudioDevice(std::string& err);

}  // namespace sb::audio
