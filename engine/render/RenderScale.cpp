/*
 * Picks the fraction of the viewport the world is drawn at. A display and a quality give a
 * starting scale from a pixel cap, and AutoRenderScale then steps a scale between two bounds as
 * frame times come in. setRange() must widen the bounds before addFrame() can step, since both
 * start at 1. A step resets the average and the slow and fast timers, so each scale is judged on
 * its own frames.
 */
#include "engine/render/RenderScale.h"

#include <algorithm>
#include <cmath>

namespace sb::render {

namespace {

float roundDown(float scale) {
    return std::floor(scale * 16.0f) / 16.0f;
}

// The scale that brings width x height down to at most maxPixels (1 if it is already).
float scaleForCap(const DisplayInfo& d, double maxPixels) {
    const double pixels = static_cast<double>(std::max(d.width, 1)) * std::max(d.height, 1);
    if (pixels <= maxPixels) return 1.0f;
    // The cap counts pixels but the scale applies to each direction, hence the square root.
    // 1920x1080 under a cap of 1280x720 gives 0.667, rounded down to 10/16 = 0.625. On a huge
    // viewport kLowestScale wins, and the cap is then exceeded.
    return std::max(kLowestScale, roundDown(static_cast<float>(std::sqrt(maxPixels / pixels))));
}

}  // namespace

bool isSoftwareRasteriser(const std::string& device) {
    for (const char* software : {"llvmpipe", "softpipe", "SwiftShader"})
        if (device.find(software) != std::string::npos) return true;
    return false;
}

float chooseRenderScale(const DisplayInfo& display, RenderQuality quality) {
    const double pixels =
        static_cast<double>(std::max(display.width, 1)) * std::max(display.height, 1);
    const bool fullSizeOnSoftware =
        isSoftwareRasteriser(display.device) && pixels <= kHighWorldPixels &&
        (quality == RenderQuality::Auto || quality == RenderQuality::High);
    if (fullSizeOnSoftware) return 1.0f;
    switch (quality) {
        case RenderQuality::High:
            return scaleForCap(display, kHighWorldPixels);
        case RenderQuality::Medium:
            return scaleForCap(display, kMediumWorldPixels);
        case RenderQuality::Low:
            return scaleForCap(display, kLowWorldPixels);
        case RenderQuality::Auto:
            break;
    }
    return scaleForCap(display, display.pixelRatio > 1.0f ? kAutoWorldPixels : kHighWorldPixels);
}

float lowestAutoScale(const DisplayInfo& display) {
    const double pixels =
        static_cast<double>(std::max(display.width, 1)) * std::max(display.height, 1);
    // Where a software rasteriser draws full size, a lower scale would cost its stretch for
    // nothing: slow frames there are not the world's pixels.
    if (isSoftwareRasteriser(display.device) && pixels <= kHighWorldPixels) return 1.0f;
    return scaleForCap(display, kLowWorldPixels);
}

void AutoRenderScale::setRange(float lowest, float ceiling) {
    lowest = std::min(lowest, ceiling);
    // An unchanged range keeps the current scale and timers, so repeating the call does not undo
    // what was learnt.
    if (lowest == lowest_ && ceiling == ceiling_) return;
    lowest_ = lowest;
    ceiling_ = ceiling;
    scale_ = ceiling;
    smoothed_ = slowFor_ = fastFor_ = 0.0;
    sinceRaise_ = 1e9;
    blocked_ = 2.0f;
    blockedFor_ = 0.0;
}

bool AutoRenderScale::addFrame(double seconds) {
    if (!(seconds > 0.0) || !std::isfinite(seconds)) return false;
    // A stall (a tab switch, a load) says nothing about the drawing: it is left out.
    seconds = std::min(seconds, 0.25);
    // Zero means no average yet, so the first frame is taken whole.
    smoothed_ = smoothed_ <= 0.0 ? seconds : smoothed_ + (seconds - smoothed_) * 0.1;
    sinceRaise_ += seconds;
    blockedFor_ = std::max(0.0, blockedFor_ - seconds);
    slowFor_ = smoothed_ > kSlowFrame ? slowFor_ + seconds : 0.0;
    fastFor_ = smoothed_ < kFastFrame ? fastFor_ + seconds : 0.0;
    if (slowFor_ >= kLowerAfter && scale_ > lowest_) {
        // Slow again within kRaiseAfter of a raise: the raised scale is blamed and barred for
        // kRetrySeconds.
        if (sinceRaise_ < kRaiseAfter) {
            blocked_ = scale_;
            blockedFor_ = kRetrySeconds;
        }
        scale_ = std::max(lowest_, scale_ - kStep);
        slowFor_ = fastFor_ = 0.0;
        smoothed_ = 0.0;  // the new scale is measured afresh
        return true;
    }
    if (fastFor_ >= kRaiseAfter && scale_ < ceiling_) {
        const float next = std::min(ceiling_, scale_ + kStep);
        // With 0.75 blocked, a climb from 0.625 still reaches 0.6875 but goes no further until the
        // time runs out.
        if (blockedFor_ > 0.0 && next >= blocked_) return false;
        scale_ = next;
        slowFor_ = fastFor_ = 0.0;
        smoothed_ = 0.0;
        sinceRaise_ = 0.0;
        return true;
    }
    return false;
}

}  // namespace sb::render
