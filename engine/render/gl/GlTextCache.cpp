#include "engine/render/gl/GlTextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/render/FontLocator.h"

namespace sb::render::gl {

GlTextCache::~GlTextCache() {
    destroy();
}

void GlTextCache::destroy() {
    for (auto& [key, e] : entries_) glDeleteTextures(1, &e.texture);
    entries_.clear();
    for (auto& [size, f] : fonts_) TTF_CloseFont(f);
    fonts_.clear();
}

TTF_Font* GlTextCache::font(int pixelSize, std::string& err) {
    if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second;
    if (fontMissing_) {
        err = "no interface font (see the first error)";
        return nullptr;
    }
    if (!TTF_WasInit() && TTF_Init() != 0) {
        err = std::string("SDL2_ttf init failed: ") + TTF_GetError();
        fontMissing_ = true;
        return nullptr;
    }
    if (fontPath_.empty()) {
        fontPath_ = render::findInterfaceFont(err);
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
    fonts_[pixelSize] = f;
    return f;
}

const GlTextCache::Entry* GlTextCache::get(const std::string& text, int pixelSize,
                                           std::string& err) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    const auto key = std::make_pair(text, pixelSize);
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsedFrame = frame_;
        return &it->second;
    }
    TTF_Font* f = font(pixelSize, err);
    if (!f) return nullptr;
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) {
        err = "cannot draw text '" + text + "': " + TTF_GetError();
        return nullptr;
    }
    // ABGR8888 is R, G, B, A in memory order on little-endian machines: GL's RGBA bytes.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) {
        err = std::string("cannot convert text surface: ") + SDL_GetError();
        return nullptr;
    }
    Entry e;
    e.width = rgba->w;
    e.height = rgba->h;
    e.lastUsedFrame = frame_;
    glGenTextures(1, &e.texture);
    glBindTexture(GL_TEXTURE_2D, e.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, e.width, e.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    SDL_FreeSurface(rgba);
    return &(entries_[key] = e);
}

void GlTextCache::endFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsedFrame > kEvictFrames) {
            glDeleteTextures(1, &it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    ++frame_;
}

}  // namespace sb::render::gl
