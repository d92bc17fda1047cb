#pragma once
// The automatic render scale: the fraction of the viewport's pixels the world is drawn at.
#include <string>

namespace sb::render {

// A world of more pixels than this is drawn smaller and stretched (a phone's 1080p-and-up
// drawable on a graphics card): beyond it a fragment-bound GPU spends more on the world's
// pixels than one stretch costs, and the interface stays sharp.
inline constexpr double kMaxWorldPixels = 1920.0 * 1080.0;
inline constexpr float kLowestAutoScale = 0.5f;

// device: the driver's renderer string; width x height: the viewport, pixels.
//
// A software rasteriser (Mesa's llvmpipe and softpipe, SwiftShader) gets 1 at every size: the
// stretch is a textured pass over the whole viewport, and on two llvmpipe threads at 1280x720
// it cost 6-8 ms, as much as a scale of 0.75 saved on the world (at 1920x1080 the lower scale
// was slower still). There the frame is kept in budget by cheap shading instead (per-vertex
// lighting, GlMeshPass). Everything else is scaled down to kMaxWorldPixels, never below
// kLowestAutoScale.
float chooseRenderScale(const std::string& device, int width, int height);

bool isSoftwareRasteriser(const std::string& device);

}  // namespace sb::render
