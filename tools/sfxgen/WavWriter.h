#pragma once

#include <string>

#include "Synth.h"

namespace sfxgen {

// Writes 16-bit PCM mono. Returns false with `err` naming the file on failure.
[[nodiscard]] bool writeWav(const std::string& path, const Clip& clip, std::string& err);

}  // namespace sfxgen
