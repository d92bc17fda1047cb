/*
 * Keeps one texture per pair of text and pixel size. get() makes or finds it and stamps it with
 * the current frame; endFrame(), called once after the frame's drawing, drops stale ones and
 * advances the count.
 */
#include "engine/render/gl/GlTextCache.h"

namespace sb::render::gl {

GlTextCache::~GlTextCache() {
    destroy();
}

void GlTextCache::destroy() {
    for (auto& [key, e] : entries_) glDeleteTextures(1, &e.texture);
    entries_.clear();
}

// Empty text or a size of 0 or less gives null and leaves err alone. The pointer stays valid
// across later get() calls, as map nodes do not move, until endFrame() or destroy() removes the
// entry.
const GlTextCache::Entry* GlTextCache::get(const std::string& text, int pixelSize,
                                           std::string& err) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    const auto key = std::make_pair(text, pixelSize);
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsedFrame = frame_;
        return &it->second;
    }
    if (!rasterizer_->draw(text, pixelSize, bitmap_, err)) return nullptr;
    Entry e;
    e.width = bitmap_.width;
    e.height = bitmap_.height;
    e.lastUsedFrame = frame_;
    glGenTextures(1, &e.texture);
    glBindTexture(GL_TEXTURE_2D, e.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, e.width, e.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 bitmap_.rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return &(entries_[key] = e);
}

void GlTextCache::endFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // A label last used in frame 10 survives the end of frame 130 and goes at the end of 131.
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
