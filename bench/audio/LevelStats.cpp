/*
 * Reduces a mix to a few level figures and words them for a report. measureLevels makes one pass
 * over the samples, treating both channels as one stream and closing a full-scale count at each
 * second. describeLevels turns the resulting struct into a line of text, with linear levels as
 * dBFS.
 */
#include "LevelStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace sb::bench {

LevelStats measureLevels(const std::vector<int16_t>& stereo, int rate) {
    LevelStats s;
    s.samples = stereo.size();
    double sum = 0.0;
    // Counted in samples of both channels, so 88200 at 44100 Hz. A rate of zero or less is raised
    // to 1, which keeps the modulo below from dividing by zero.
    const std::size_t second = 2 * static_cast<std::size_t>(std::max(rate, 1));
    std::size_t fullThisSecond = 0;
    for (std::size_t i = 0; i < stereo.size(); ++i) {
        const int v = std::abs(static_cast<int>(stereo[i]));
        s.peak = std::max(s.peak, v);
        if (v >= 32767) {
            ++s.atFullScale;
            ++fullThisSecond;
        }
        sum += static_cast<double>(stereo[i]) * stereo[i];
        if ((i + 1) % second == 0 || i + 1 == stereo.size()) {
            // The last block may be short and is judged by its own length: 10 full samples in a
            // tail of 100 make 10 %.
            const std::size_t length = (i % second) + 1;
            s.worstSecondFull = std::max(s.worstSecondFull, static_cast<double>(fullThisSecond) /
                                                                static_cast<double>(length));
            fullThisSecond = 0;
        }
    }
    if (!stereo.empty()) s.rms = std::sqrt(sum / static_cast<double>(stereo.size())) / 32768.0;
    return s;
}

std::string describeLevels(const LevelStats& s) {
    auto dbfs = [](double linear) { return linear > 0 ? 20.0 * std::log10(linear) : -999.0; };
    char line[256];
    std::snprintf(line, sizeof line,
                  "%.1f s of stereo, %.3f %% of samples at full scale (worst second %.3f %%), "
                  "peak %d (%.2f dBFS), RMS %.2f dBFS",
                  static_cast<double>(s.samples) / 2.0 / 44100.0,
                  s.samples ? 100.0 * static_cast<double>(s.atFullScale) / s.samples : 0.0,
                  100.0 * s.worstSecondFull, s.peak, dbfs(s.peak / 32768.0), dbfs(s.rms));
    return line;
}

}  // namespace sb::bench
