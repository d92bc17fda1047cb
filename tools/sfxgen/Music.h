#pragma once

#include <vector>

#include "Synth.h"

namespace sfxgen {

constexpr int kMusicRate = 22050;  // Hz; music is long, half rate keeps the files small

// The in-game loop, the title theme and the ending theme.
std::vector<Clip> makeMusic();

}  // namespace sfxgen
