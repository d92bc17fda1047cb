#include "engine/render/RenderScale.h"

#include <algorithm>
#include <cmath>

namespace sb::render {

bool isSoftwareRasteriser(const std::string& device) {
    for (const char* software : {"llvmpipe", "softpipe", "SwiftShader"})
        if (device.find(software) != std::string::npos) return true;
    return false;
}

float chooseRenderScale(const std::string& device, int width, int height) {
    if (isSoftwareRasteriser(device)) return 1.0f;
    const double pixels = static_cast<double>(std::max(width, 1)) * std::max(height, 1);
    if (pixels <= kMaxWorldPixels) return 1.0f;
    // Rounded down to a sixteenth so small resizes do not change the target's size each time.
    const float scale = static_cast<float>(std::sqrt(kMaxWorldPixels / pixels));
    return std::max(kLowestAutoScale, std::floor(scale * 16.0f) / 16.0f);
}

}  // namespace sb::render
