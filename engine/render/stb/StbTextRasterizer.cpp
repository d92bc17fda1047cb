// Interface text in the browser build: stb_truetype draws each glyph straight into the line's
// bitmap. Metrics follow SDL2_ttf's at 72 dpi (one em is pixelSize pixels; the bitmap is as
// tall as the font's ascent to descent), so text sits in its boxes as on the desktop.
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/render/FontLocator.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/stb/Utf8.h"

namespace sb::render {

namespace {

// Loads the font at the first draw and keeps it for all sizes, as the scale is worked out per
// call. The font data and scratch buffers are members, so one object must not draw from two
// threads at once.
class StbTextRasterizer final : public TextRasterizer {
  public:
    bool draw(const std::string& text, int pixelSize, TextBitmap& out, std::string& err) override {
        if (!load(err)) return false;
        const float scale = stbtt_ScaleForMappingEmToPixels(&font_, static_cast<float>(pixelSize));
        int ascent = 0, descent = 0, lineGap = 0;
        stbtt_GetFontVMetrics(&font_, &ascent, &descent, &lineGap);
        // Rows from the bitmap's top down to the baseline. Descent is negative in the font, hence
        // the sign change below. With ascent 1850, descent -430 and scale 0.01, the baseline is 19
        // and the height 19 + 5 = 24.
        const int baseline = static_cast<int>(std::ceil(ascent * scale));
        const int height = std::max(1, baseline + static_cast<int>(std::ceil(-descent * scale)));

        const std::vector<uint32_t> codepoints = decodeUtf8(text);
        // Pen positions first, so the bitmap is allocated once at its final width.
        std::vector<float> pen(codepoints.size() + 1, 0.0f);
        // pen[i] is where glyph i starts and the extra last element is the line's full advance.
        // Kerning depends on the pair, so the last glyph has none.
        for (size_t i = 0; i < codepoints.size(); ++i) {
            int advance = 0, bearing = 0;
            stbtt_GetCodepointHMetrics(&font_, static_cast<int>(codepoints[i]), &advance, &bearing);
            float step = advance * scale;
            if (i + 1 < codepoints.size())
                step +=
                    scale * stbtt_GetCodepointKernAdvance(&font_, static_cast<int>(codepoints[i]),
                                                          static_cast<int>(codepoints[i + 1]));
            pen[i + 1] = pen[i] + step;
        }
        // At least 1, since a line without advance would otherwise give a bitmap of no width.
        const int width = std::max(1, static_cast<int>(std::ceil(pen.back())));

        coverage_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
        for (size_t i = 0; i < codepoints.size(); ++i) {
            const int glyph = stbtt_FindGlyphIndex(&font_, static_cast<int>(codepoints[i]));
            const float x = pen[i];
            // The fraction of the pen position goes into the glyph's rasterisation and the whole
            // part into its placement: a pen at 12.75 draws with a shift of 0.75 from column 12.
            // Rounding instead would make the letter gaps uneven.
            const float shiftX = x - std::floor(x);
            int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            stbtt_GetGlyphBitmapBoxSubpixel(&font_, glyph, scale, scale, shiftX, 0.0f, &x0, &y0,
                                            &x1, &y1);
            const int glyphW = x1 - x0, glyphH = y1 - y0;
            // A space has no pixels; its advance is already in pen.
            if (glyphW <= 0 || glyphH <= 0) continue;
            glyph_.assign(static_cast<size_t>(glyphW) * static_cast<size_t>(glyphH), 0);
            stbtt_MakeGlyphBitmapSubpixel(&font_, glyph_.data(), glyphW, glyphH, glyphW, scale,
                                          scale, shiftX, 0.0f, glyph);
            // The box is relative to the pen and baseline with y growing down, so y0 is negative
            // above the baseline: 19 and -14 give row 5.
            const int left = static_cast<int>(std::floor(x)) + x0, top = baseline + y0;
            for (int gy = 0; gy < glyphH; ++gy) {
                const int y = top + gy;
                // Glyphs may reach past the line's box, for instance a first letter that leans
                // left of its pen. Those pixels are cut, as writing them would land outside
                // coverage_ or in another row.
                if (y < 0 || y >= height) continue;
                for (int gx = 0; gx < glyphW; ++gx) {
                    const int px = left + gx;
                    if (px < 0 || px >= width) continue;
                    uint8_t& c = coverage_[static_cast<size_t>(y) * width + px];
                    // Boxes of neighbouring glyphs can overlap, and the larger value keeps an
                    // empty corner of one from erasing the other.
                    c = std::max(c, glyph_[static_cast<size_t>(gy) * glyphW + gx]);
                }
            }
        }

        out.width = width;
        out.height = height;
        out.rgba.resize(coverage_.size() * 4);
        for (size_t i = 0; i < coverage_.size(); ++i) {
            // White everywhere with the coverage in alpha, so the text can be tinted when drawn.
            out.rgba[i * 4 + 0] = out.rgba[i * 4 + 1] = out.rgba[i * 4 + 2] = 255;
            out.rgba[i * 4 + 3] = coverage_[i];
        }
        return true;
    }

  private:
    [[nodiscard]] bool load(std::string& err) {
        if (loaded_) return true;
        if (failed_) {
            err = "no interface font (see the first error)";
            return false;
        }
        // Set before the attempt so each early return below leaves it standing, and cleared on
        // success. Later draws then fail at once instead of searching for the font again.
        failed_ = true;
        const std::string path = findInterfaceFont(err);
        if (path.empty()) return false;
        std::ifstream file(path, std::ios::binary);
        data_.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        const int offset = stbtt_GetFontOffsetForIndex(data_.data(), 0);
        if (data_.empty() || offset < 0 || !stbtt_InitFont(&font_, data_.data(), offset)) {
            err = "cannot read font " + path + " (not a TrueType file)";
            return false;
        }
        failed_ = false;
        loaded_ = true;
        return true;
    }

    std::vector<unsigned char> data_;  // stb_truetype reads the font from here while drawing
    stbtt_fontinfo font_{};
    std::vector<uint8_t> coverage_, glyph_;
    bool loaded_ = false, failed_ = false;
};

}  // namespace

// The SDL2_ttf rasteriser defines this same function, so a build links just one of the two.
std::unique_ptr<TextRasterizer> createTextRasterizer() {
    return std::make_unique<StbTextRasterizer>();
}

}  // namespace sb::render
