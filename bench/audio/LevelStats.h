#pragma once
// Levels of a rendered mix: how much of it sits at full scale (clipped), its peak and loudness.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace sb::bench {

struct LevelStats {
    std::size_t samples = 0;
    std::size_t atFullScale = 0;  // |s| >= 32767: what a clipping mix piles up at
    int peak = 0;
    double rms = 0.0;            // of the whole mix, 0..1
    double worstSecondFull = 0;  // share of full-scale samples in the worst second
};

// Stereo 16-bit interleaved at `rate` frames per second.
LevelStats measureLevels(const std::vector<int16_t>& stereo, int rate);
std::string describeLevels(const LevelStats& stats);

}  // namespace sb::bench
