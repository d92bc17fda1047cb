#pragma once
// The master limiter at the end of the mix: a look-ahead peak limiter on the stereo sum, so a
// wave's pile of shots and explosions gets quieter for a moment instead of clipping.
#include <cstdint>
#include <deque>
#include <vector>

namespace sb::audio {

struct LimiterSettings {
    float ceiling = 0.89f;            // highest output level, linear (-1 dBFS)
    float lookaheadSeconds = 0.003f;  // the output is late by this much, so gain can fall
                                      // smoothly before a peak arrives
    float releaseSeconds = 0.2f;      // time constant of the gain's recovery after a peak
};

struct LimiterStats {
    uint64_t frames = 0;         // stereo frames processed
    uint64_t framesLimited = 0;  // frames whose gain was below 1
    float lowestGain = 1.0f;     // deepest reduction since the start (linear)
};

class Limiter {
  public:
    Limiter(int sampleRate, LimiterSettings settings = {});

    // Limits `frames` interleaved stereo frames in place. The output is the input delayed by
    // the look-ahead, scaled, and never beyond the ceiling.
    void process(float* stereo, int frames);
    void reset();

    [[nodiscard]] const LimiterStats& stats() const { return stats_; }
    [[nodiscard]] int latencyFrames() const { return lookahead_; }

  private:
    LimiterSettings settings_;
    int lookahead_ = 0;
    float attack_ = 1.0f;   // per-frame smoothing toward a lower gain
    float release_ = 0.0f;  // per-frame smoothing toward a higher gain
    float gain_ = 1.0f;
    std::vector<float> delay_;  // lookahead_ stereo frames
    int delayPos_ = 0;
    // Sliding minimum of the needed gain over the look-ahead window: (frame, gain) pairs with
    // rising gains.
    std::deque<std::pair<uint64_t, float>> window_;
    uint64_t frame_ = 0;
    LimiterStats stats_;
};

}  // namespace sb::audio
