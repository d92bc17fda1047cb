#pragma once

#include <cstdint>
#include <string>

namespace sb::platform {

// Writes RGBA pixels read from GL (bottom row first) as a PNG with the top row first.
[[nodiscard]] bool writePng(const std::string& path, const uint8_t* rgba, int width, int height,
                            std::string& err);

}  // namespace sb::platform
