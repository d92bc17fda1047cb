#include <gtest/gtest.h>

#include "app/shell/FrameLimiter.h"

namespace {

using sb::shell::FrameLimiter;

// Runs frames that each take workSeconds (plus whatever the limiter asks to sleep) and
// returns the frames per second over the last second of simulated time.
double simulatedRate(FrameLimiter& limiter, double workSeconds, double seconds = 3.0) {
    double now = 0.0;
    int framesInLastSecond = 0;
    while (now < seconds) {
        now += workSeconds;
        now += limiter.delay(now);
        if (now >= seconds - 1.0) ++framesInLastSecond;
    }
    return framesInLastSecond;
}

TEST(FrameLimiter, PacesAtTheDisplayRateOnlyWhenTheSwapDoesNotWait) {
    struct Case {
        const char* what;
        double rate;         // what the display reports
        bool vsyncRefused;   // what the driver said
        double swapSeconds;  // how long a frame takes, swap included
        double expectedFps;
        bool active;
    } cases[] = {
        {"vsync refused (Xvfb): paced at once", 60.0, true, 0.005, 60.0, true},
        {"vsync claimed but ignored: paced after the watch", 60.0, false, 0.005, 60.0, true},
        {"vsync honoured: left alone", 60.0, false, 1.0 / 60.0, 60.0, false},
        {"a 144 Hz display", 144.0, true, 0.002, 144.0, true},
        {"a display that won't say: 60", 0.0, true, 0.002, 60.0, true},
        {"slower than the display: never waits", 60.0, true, 0.025, 40.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FrameLimiter limiter;
        limiter.configure(c.rate, c.vsyncRefused);
        EXPECT_NEAR(simulatedRate(limiter, c.swapSeconds), c.expectedFps, 1.0);
        EXPECT_EQ(limiter.active(), c.active);
    }
}

TEST(FrameLimiter, AStallDoesNotMakeTheNextFramesRush) {
    FrameLimiter limiter;
    limiter.configure(60.0, true);
    double now = 0.0;
    for (int i = 0; i < 10; ++i) now += 0.002 + limiter.delay(now + 0.002);
    now += 0.2;  // a stall of 12 frames
    // Every frame after the stall is still a whole period apart: no burst of catch-up frames.
    double last = now + limiter.delay(now);
    for (int i = 0; i < 5; ++i) {
        const double t = last + 0.002;
        const double start = t + limiter.delay(t);
        EXPECT_NEAR(start - last, 1.0 / 60.0, 1e-9);
        last = start;
    }
}

}  // namespace
