#pragma once
// Paces the windowed game at the display's rate when the swap does not wait for the display
// (a driver that refuses vsync, or one that accepts it and ignores it, as Xvfb does). Without
// it such a game draws hundreds of frames a second that nobody sees and burns its cores.
//
// Times are seconds on any steady clock; the caller sleeps for what delay() returns.
namespace sb::shell {

class FrameLimiter {
  public:
    // Frames faster than this share of the display's period prove the swap does not wait.
    static constexpr double kFastShare = 0.75;
    static constexpr int kFramesToJudge = 30;     // swaps watched before deciding
    static constexpr double kDefaultRate = 60.0;  // frames per second when the display won't say

    // rateHz <= 0 means unknown (kDefaultRate). vsyncRefused: the driver said no to vsync,
    // so pacing starts at once instead of after watching the swaps.
    void configure(double rateHz, bool vsyncRefused);
    bool active() const { return active_; }
    double period() const { return period_; }

    // Called after each swap with the time it returned; gives the seconds to sleep before
    // the next frame starts (0 when none is needed).
    double delay(double now);

  private:
    double period_ = 1.0 / kDefaultRate;
    bool active_ = false;
    bool judged_ = false;
    int watched_ = 0;
    double watchStart_ = 0.0;
    double lastStart_ = -1.0;  // when the last frame started, once active
};

}  // namespace sb::shell
