#include "app/shell/FrameLimiter.h"

namespace sb::shell {

void FrameLimiter::configure(double rateHz, bool vsyncRefused) {
    period_ = 1.0 / (rateHz > 0.0 ? rateHz : kDefaultRate);
    active_ = vsyncRefused;
    judged_ = vsyncRefused;
    watched_ = 0;
    lastStart_ = -1.0;
}

double FrameLimiter::delay(double now) {
    if (!judged_) {
        // The first swap only starts the watch; the mean of the next ones decides.
        if (watched_++ == 0) {
            watchStart_ = now;
            return 0.0;
        }
        if (watched_ <= kFramesToJudge) return 0.0;
        const double mean = (now - watchStart_) / static_cast<double>(kFramesToJudge);
        judged_ = true;
        active_ = mean < kFastShare * period_;
    }
    if (!active_) return 0.0;
    // A frame starts one period after the one before it. One that ran late starts at once,
    // and the next is timed from there: no burst of catch-up frames after a stall.
    if (lastStart_ < 0.0 || now >= lastStart_ + period_) {
        lastStart_ = now;
        return 0.0;
    }
    lastStart_ += period_;
    return lastStart_ - now;
}

}  // namespace sb::shell
