#pragma once
// Which stretches of a game had music, from the plays a headless device recorded: a music
// play sounds from its frame for its clip's length, or until its scene is replaced (the
// scene's music stops with it). Frame resolution is enough: the question is minutes.
#include <algorithm>
#include <vector>

#include "engine/audio/HeadlessAudioDevice.h"

namespace sb::bench {

class MusicCoverage {
  public:
    // One frame of `dt` game seconds ending at `now`; `sceneChanged` when a new scene began.
    void observe(double now, double dt, bool sceneChanged,
                 const std::vector<audio::PlayRecord>& plays) {
        observed_ = now;
        if (sceneChanged) musicEnds_ = std::min(musicEnds_, now - dt);
        for (const audio::PlayRecord& play : plays)
            if (play.bus == audio::AudioBus::Music) {
                musicEnds_ = std::max(musicEnds_, now - dt + play.seconds);
                ++plays_;
            }
        if (now > musicEnds_ + 1e-9) {
            silent_ += dt;
            gap_ += dt;
            longestGap_ = std::max(longestGap_, gap_);
        } else {
            gap_ = 0.0;
        }
    }

    [[nodiscard]] int musicPlays() const { return plays_; }
    [[nodiscard]] double observedSeconds() const { return observed_; }
    [[nodiscard]] double silentSeconds() const { return silent_; }
    [[nodiscard]] double longestGapSeconds() const { return longestGap_; }

  private:
    double musicEnds_ = 0.0, observed_ = 0.0;
    double silent_ = 0.0, gap_ = 0.0, longestGap_ = 0.0;
    int plays_ = 0;
};

}  // namespace sb::bench
