#pragma once

#include <string>

#include "Synth.h"

namespace sfxgen {

// Writes Ogg Vorbis, mono, at a variable bit rate of the given quality (-0.1 .. 1; 0.3 gives
// about 45 kbit/s for the game's 22 kHz music). The stream's serial number
// comes from the clip's name, so the same clip encodes to the same bytes every time.
// Returns false with `err` naming the file on failure.
[[nodiscard]] bool writeOgg(const std::string& path, const Clip& clip, float quality,
                            std::string& err);

}  // namespace sfxgen
