#pragma once

#include <vector>

#include "Synth.h"

namespace sfxgen {

constexpr int kEffectRate = 44100;  // Hz, every one-shot effect

// Gunfire, hits, explosions, footsteps, machinery and UI sounds, already faded and
// normalised.
std::vector<Clip> makeSoundEffects();

}  // namespace sfxgen
