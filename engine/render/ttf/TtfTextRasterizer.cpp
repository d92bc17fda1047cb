/*
 * Draws interface text through SDL2_ttf into tightly packed RGBA bytes. draw() asks font() for the
 * one open font at the wanted size, renders the line in white, converts the surface and copies it
 * out. The font is opened at the first draw and resized after that, so a failure shows up in
 * draw()'s result and not at construction.
 */
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>

#include "engine/render/FontLocator.h"
#include "engine/render/TextRasterizer.h"

namespace sb::render {

namespace {

class TtfTextRasterizer final : public TextRasterizer {
  public:
    ~TtfTextRasterizer() override {
        if (font_) TTF_CloseFont(font_);
    }

    bool draw(const std::string& text, int pixelSize, TextBitmap& out, std::string& err) override {
        TTF_Font* f = font(pixelSize, err);
        if (!f) return false;
        SDL_Surface* rendered =
            TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
        if (!rendered) {
            err = "cannot draw text '" + text + "': " + TTF_GetError();
            return false;
        }
        // ABGR8888 is R, G, B, A in memory order on little-endian machines: GL's RGBA bytes.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
        // Freed before the check below, so the failing path releases it too.
        SDL_FreeSurface(rendered);
        if (!rgba) {
            err = std::string("cannot convert text surface: ") + SDL_GetError();
            return false;
        }
        out.width = rgba->w;
        out.height = rgba->h;
        const size_t row = static_cast<size_t>(out.width) * 4;
        out.rgba.resize(row * static_cast<size_t>(out.height));
        // Copied row by row, because a surface's pitch may be wider than its pixels while out.rgba
        // has no gaps between rows.
        for (int y = 0; y < out.height; ++y)
            std::memcpy(out.rgba.data() + row * static_cast<size_t>(y),
                        static_cast<const uint8_t*>(rgba->pixels) + rgba->pitch * y, row);
        SDL_FreeSurface(rgba);
        return true;
    }

  private:
    // Returns a font that this object owns and closes in its destructor; the caller must not close
    // it. The next call with another size changes the same font, so the result is good for one
    // draw only.
    [[nodiscard]] TTF_Font* font(int pixelSize, std::string& err) {
        if (font_ && size_ == pixelSize) return font_;
        // One font changes size rather than one opened per size: each open took over a
        // millisecond, all of them in the first frame that shows the interface.
        if (font_) {
            // On failure size_ keeps its old value, so the next request for the new size tries
            // again instead of taking the font as already set.
            if (TTF_SetFontSize(font_, pixelSize) != 0) {
                err = "cannot set font " + fontPath_ + " to " + std::to_string(pixelSize) +
                      " px: " + TTF_GetError();
                return nullptr;
            }
            size_ = pixelSize;
            return font_;
        }
        if (fontMissing_) {
            err = "no interface font (see the first error)";
            return nullptr;
        }
        if (!TTF_WasInit() && TTF_Init() != 0) {
            err = std::string("SDL2_ttf init failed: ") + TTF_GetError();
            // An SDL2_ttf that will not start, like a font that is not found below, is remembered,
            // so later draws give up at once with a short message.
            fontMissing_ = true;
            return nullptr;
        }
        if (fontPath_.empty()) {
            fontPath_ = findInterfaceFont(err);
            if (fontPath_.empty()) {
                fontMissing_ = true;
                return nullptr;
            }
        }
        TTF_Font* f = TTF_OpenFont(fontPath_.c_str(), pixelSize);
        if (!f) {
            err = "cannot open font " + fontPath_ + " at " + std::to_string(pixelSize) +
                  " px: " + TTF_GetError();
            return nullptr;
        }
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        // Stored only once the open has succeeded: font_ being set is what sends later calls to
        // the resizing branch.
        font_ = f;
        size_ = pixelSize;
        return f;
    }

    TTF_Font* font_ = nullptr;
    int size_ = 0;  // pixels, of font_
    std::string fontPath_;
    bool fontMissing_ = false;
};

}  // namespace

std::unique_ptr<TextRasterizer> createTextRasterizer() {
    return std::make_unique<TtfTextRasterizer>();
}

}  // namespace sb::render
