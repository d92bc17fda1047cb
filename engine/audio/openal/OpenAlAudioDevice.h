#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"

namespace sb::audio {

// Voices (OpenAL sources) the browser's device keeps: as many as the desktop mixer, so a
// wave's shots and explosions cut each other off no sooner; past this the oldest is stolen.
constexpr int kOpenAlVoices = 32;

// Sound in the browser: Emscripten's OpenAL over Web Audio. Phones keep a page's audio
// suspended until the player touches it, so the device resumes it on the first touch, click
// or key. Null with err set when there is no audio output at all.
std::unique_ptr<AudioDevice> createOpenAlAudioDevice(std::string& err);

}  // namespace sb::audio
