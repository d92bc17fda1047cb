#pragma once
// The render scale: the fraction of the viewport's pixels (in each direction) the world is
// drawn at. The interface is always drawn at the viewport's own pixels, so it stays sharp.
#include <string>

namespace sb::render {

// The player's choice in the pause menu. Auto draws at most kAutoWorldPixels on a dense
// screen and lowers the scale further while frames take too long (AutoRenderScale); the
// others are fixed caps on the world's pixels.
enum class RenderQuality { Auto, High, Medium, Low };

// Caps on the world's pixels. A denser screen than a desktop monitor (pixel ratio above 1: a
// phone's 2340x1081 drawable at 2.75) shows no more than a 1280x720 world would to the eye,
// while its fill cost grows with every pixel: Auto draws it at about 1280x720.
inline constexpr double kHighWorldPixels = 1920.0 * 1080.0;
inline constexpr double kAutoWorldPixels = 1280.0 * 720.0;
inline constexpr double kMediumWorldPixels = 1280.0 * 720.0;
inline constexpr double kLowWorldPixels = 854.0 * 480.0;
// No choice draws the world at less than this of the viewport in each direction.
inline constexpr float kLowestScale = 0.25f;

struct DisplayInfo {
    std::string device;  // the driver's renderer string
    int width = 0;       // the viewport, pixels
    int height = 0;
    float pixelRatio = 1.0f;  // drawable pixels per window point (the browser's devicePixelRatio)
};

// The scale for a display and a quality, before any frame is measured.
//
// High and Auto at pixel ratio 1 cap the world at kHighWorldPixels; Auto on a denser screen at
// kAutoWorldPixels; Medium and Low at theirs. A software rasteriser (Mesa's llvmpipe and
// softpipe, SwiftShader) is not scaled in Auto or High while its viewport is within
// kHighWorldPixels: the stretch is a textured pass over the whole viewport, and on two llvmpipe
// threads at 1280x720 it cost 6-8 ms, as much as a scale of 0.75 saved on the world. Scales are
// rounded down to a sixteenth, so small resizes do not change the target's size each time.
float chooseRenderScale(const DisplayInfo& display, RenderQuality quality);

// The lowest scale Auto may fall to on that display while frames are slow: the Low cap, or
// no lower than full size where a software rasteriser draws full size (see above).
float lowestAutoScale(const DisplayInfo& display);

bool isSoftwareRasteriser(const std::string& device);

// Auto's frame-time control: lowers the scale a sixteenth at a time while frames stay slower
// than kSlowFrame, and raises it back towards the ceiling while they stay faster than
// kFastFrame. A raise that made frames slow again is not tried again for kRetrySeconds, so the
// scale settles instead of swinging.
class AutoRenderScale {
  public:
    static constexpr double kSlowFrame = 1.0 / 40.0;  // seconds: under 40 frames a second
    static constexpr double kFastFrame = 1.0 / 52.0;  // seconds: over 52 frames a second
    static constexpr double kLowerAfter = 1.5;        // seconds of slow frames before a step down
    static constexpr double kRaiseAfter = 5.0;        // seconds of fast frames before a step up
    static constexpr double kRetrySeconds = 60.0;
    static constexpr float kStep = 1.0f / 16.0f;

    // Starts again at the ceiling when the range changes (a resize, another quality).
    void setRange(float lowest, float ceiling);
    // One frame's real duration in seconds. True when scale() changed.
    bool addFrame(double seconds);
    float scale() const { return scale_; }

  private:
    float lowest_ = 1.0f, ceiling_ = 1.0f, scale_ = 1.0f;
    double smoothed_ = 0.0;    // seconds, exponential average over about ten frames
    double slowFor_ = 0.0;     // seconds the average has been slow
    double fastFor_ = 0.0;     // seconds the average has been fast
    double sinceRaise_ = 1e9;  // seconds since the last step up
    float blocked_ = 2.0f;     // a scale that proved too slow: not tried again for a while
    double blockedFor_ = 0.0;  // seconds left of that
};

}  // namespace sb::render
