/*
 * Tests the two stages that settle how large the world is drawn. chooseRenderScale picks a scale
 * from the device, drawable size and quality, and lowestAutoScale says how far slow frames may
 * reduce it. AutoRenderScale then moves inside a range set by setRange, judging only the frame
 * times fed to addFrame, so the tests simulate minutes without waiting.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/RenderScale.h"

namespace sb::render {
namespace {

DisplayInfo display(const char* device, int w, int h, float ratio = 1.0f) {
    return {device, w, h, ratio};
}

TEST(RenderScale, TheQualityCapsTheWorldsPixelsAndSoftwareDrawsFullSizeUpTo1080p) {
    const struct {
        DisplayInfo d;
        RenderQuality q;
        // Applies to each side, so pixels fall with its square: 0.5 turns 3840x2160 into
        // 1920x1080. At 3200x1440 an exact fit to that cap would be about 0.67, and the expected
        // 0.625 stays under it with 2000x900.
        float scale;
    } cases[] = {
        {display("llvmpipe (LLVM 15.0.6, 256 bits)", 1280, 720), RenderQuality::Auto, 1.0f},
        {display("llvmpipe (LLVM 15.0.6, 256 bits)", 1920, 1080), RenderQuality::Auto, 1.0f},
        {display("llvmpipe (LLVM 15.0.6, 256 bits)", 1920, 1080), RenderQuality::Medium, 0.625f},
        {display("llvmpipe (LLVM 15.0.6, 256 bits)", 3840, 2160), RenderQuality::High, 0.5f},
        {display("Mali-G78", 1920, 1080), RenderQuality::Auto, 1.0f},  // a monitor at the cap
        {display("Mali-G78", 3840, 2160), RenderQuality::High, 0.5f},  // four times the cap
        {display("Adreno (TM) 650", 3200, 1440), RenderQuality::High, 0.625f},
        {display("Adreno (TM) 650", 1280, 720), RenderQuality::Low, 0.625f},
        {display("Adreno (TM) 650", 20000, 10000), RenderQuality::Low, 0.25f},  // the floor
        {display("Adreno (TM) 650", 0, 0), RenderQuality::Auto, 1.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(chooseRenderScale(c.d, c.q), c.scale)
            << c.d.device << " at " << c.d.width << "x" << c.d.height << " quality "
            << static_cast<int>(c.q);
}

// The phone the game is made for: 851x393 points at a pixel ratio of 2.75 is a 2340x1081
// drawable. In Auto, on its GPU or on a software rasteriser in a browser, the world is about
// 1280x720 pixels or fewer; a lower quality only draws less.
TEST(RenderScale, APhoneAtPixelRatio275DrawsAWorldOfAbout1280x720) {
    for (const char* device : {"Mali-G78", "Google SwiftShader"}) {
        const DisplayInfo phone = display(device, 2340, 1081, 2.75f);
        // Starts above any scale expected here, so the first comparison passes; after that no
        // lower quality may raise the scale.
        float last = 2.0f;
        for (RenderQuality q : {RenderQuality::Auto, RenderQuality::Medium, RenderQuality::Low}) {
            const float s = chooseRenderScale(phone, q);
            // Whole pixels per side. A scale of 0.5 gives 1170x540 = 631,800, within the 921,600
            // allowed, while 0.625 gives 1462x675 = 986,850 and would fail.
            const double pixels = std::floor(2340 * s) * std::floor(1081 * s);
            EXPECT_LE(pixels, 1280.0 * 720.0) << device << " quality " << static_cast<int>(q);
            EXPECT_LE(s, last);
            last = s;
        }
        EXPECT_GE(chooseRenderScale(phone, RenderQuality::Auto), 0.5f) << "not needlessly blurred";
        EXPECT_LT(lowestAutoScale(phone), chooseRenderScale(phone, RenderQuality::Auto))
            << "slow frames may lower it further";
    }
    EXPECT_EQ(lowestAutoScale(display("llvmpipe (LLVM 15.0.6, 256 bits)", 1280, 720)), 1.0f)
        << "where the stretch costs what it saves, slow frames lower nothing";
}

// Feeds equal frame times to a scale it holds by reference, so successive runs continue one
// history and their order matters.
struct Frames {
    AutoRenderScale& scale;
    int changes = 0;
    void run(double frameSeconds, double forSeconds) {
        for (double t = 0.0; t < forSeconds; t += frameSeconds)
            changes += scale.addFrame(frameSeconds);
    }
};

TEST(AutoRenderScale, SlowFramesLowerTheScaleStepByStepDownToTheFloor) {
    AutoRenderScale scale;
    scale.setRange(0.5f, 1.0f);
    Frames frames{scale};
    frames.run(1.0 / 60.0, 30.0);
    EXPECT_EQ(scale.scale(), 1.0f) << "60 frames a second keep the ceiling";
    frames.run(1.0 / 30.0, 1.0);
    EXPECT_EQ(scale.scale(), 1.0f) << "a second of slow frames is not yet a trend";
    // Adds to the slow second before it: about three seconds in all must cost exactly one step.
    frames.run(1.0 / 30.0, 2.0);
    EXPECT_EQ(scale.scale(), 1.0f - AutoRenderScale::kStep);
    frames.run(1.0 / 20.0, 60.0);
    EXPECT_EQ(scale.scale(), 0.5f) << "never below the floor";
    frames.run(0.2, 30.0);  // stalls are cut, they lower nothing further
    EXPECT_EQ(scale.scale(), 0.5f);
}

TEST(AutoRenderScale, FastFramesRaiseItBackAndARaiseThatFailedIsNotRetriedAtOnce) {
    AutoRenderScale scale;
    scale.setRange(0.5f, 1.0f);
    Frames frames{scale};
    frames.run(1.0 / 30.0, 4.0);
    // Kept as a reference point because four slow seconds are only required to lower the scale,
    // not by a fixed number of steps.
    const float lowered = scale.scale();
    ASSERT_LT(lowered, 1.0f);
    frames.run(1.0 / 60.0, 6.0);
    EXPECT_EQ(scale.scale(), lowered + AutoRenderScale::kStep) << "headroom: one step back up";
    // The raised scale is slow again at once: back down, and that scale is held off.
    frames.run(1.0 / 30.0, 2.0);
    EXPECT_EQ(scale.scale(), lowered);
    frames.run(1.0 / 60.0, 30.0);
    EXPECT_EQ(scale.scale(), lowered) << "the scale that proved too slow waits its turn";
    // Comes on top of the 30 fast seconds above, so the hold-off has surely run out by the end.
    frames.run(1.0 / 60.0, AutoRenderScale::kRetrySeconds);
    EXPECT_GT(scale.scale(), lowered);

    scale.setRange(0.25f, 0.75f);
    EXPECT_EQ(scale.scale(), 0.75f) << "a new range starts at its ceiling";
}

}  // namespace
}  // namespace sb::render
