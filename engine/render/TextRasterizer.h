#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sb::render {

// One line of text drawn white on transparent: RGBA rows, top row first, tightly packed.
struct TextBitmap {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

// Turns a UTF-8 line into pixels with the interface font at a pixel size. The desktop build
// draws with SDL2_ttf (ttf/), the browser build with stb_truetype (stb/).
class TextRasterizer {
  public:
    virtual ~TextRasterizer() = default;
    // False with err set if the font cannot be found or opened or the text cannot be drawn.
    [[nodiscard]] virtual bool draw(const std::string& text, int pixelSize, TextBitmap& out,
                                    std::string& err) = 0;
};

// The build's own rasterizer, with the font found by findInterfaceFont().
std::unique_ptr<TextRasterizer> createTextRasterizer();

}  // namespace sb::render
