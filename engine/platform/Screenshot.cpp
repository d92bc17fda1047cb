/*
 * Flips the image into a temporary copy, leaving the caller's pixels untouched, and hands it to
 * stb_image_write; err is set only on failure.
 */
#include "engine/platform/Screenshot.h"

#include <stb/stb_image_write.h>

#include <cstring>
#include <vector>

namespace sb::platform {

bool writePng(const std::string& path, const uint8_t* rgba, int width, int height,
              std::string& err) {
    if (!rgba || width <= 0 || height <= 0) {
        err = "cannot write PNG '" + path + "': empty image (" + std::to_string(width) + "x" +
              std::to_string(height) + ")";
        return false;
    }
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> flipped(row * static_cast<size_t>(height));
    // With a height of 3, row 0 of the copy takes source row 2, row 1 stays in the middle and row
    // 2 takes source row 0.
    for (int y = 0; y < height; ++y)
        std::memcpy(flipped.data() + row * static_cast<size_t>(y),
                    rgba + row * static_cast<size_t>(height - 1 - y), row);
    if (!stbi_write_png(path.c_str(), width, height, 4, flipped.data(), static_cast<int>(row))) {
        err = "cannot write PNG '" + path + "' (missing folder or no permission?)";
        return false;
    }
    return true;
}

}  // namespace sb::platform
