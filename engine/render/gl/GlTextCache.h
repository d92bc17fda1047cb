#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/render/TextRasterizer.h"

namespace sb::render::gl {

// Renders strings with the build's TextRasterizer into white-on-transparent textures, tinted when
// drawn. A texture is kept while it is used and dropped after kEvictFrames frames unused, so a
// changing counter does not grow the cache.
class GlTextCache {
  public:
    struct Entry {
        GLuint texture = 0;
        int width = 0, height = 0;  // pixels
        uint64_t lastUsedFrame = 0;
    };

    ~GlTextCache();
    // Null with err set if the font cannot be found or opened, or the text cannot be drawn.
    [[nodiscard]] const Entry* get(const std::string& text, int pixelSize, std::string& err);
    void endFrame();
    void destroy();

  private:
    static constexpr uint64_t kEvictFrames = 120;
    std::map<std::pair<std::string, int>, Entry> entries_;
    std::unique_ptr<TextRasterizer> rasterizer_ = createTextRasterizer();
    TextBitmap bitmap_;
    uint64_t frame_ = 0;
};

}  // namespace sb::render::gl
