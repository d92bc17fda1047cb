#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/gl/GlBillboardPass.h"
#include "engine/render/gl/GlMeshPass.h"
#include "engine/render/gl/GlScreenPass.h"

namespace sb::render::gl {

// Frame order: opaque meshes, blob shadows, transparent meshes back to front, particles,
// world bars, then the screen interface over everything. Blending is premultiplied alpha
// throughout, which lets additive and alpha particles share one call. Must be destroyed while
// its GL context is still current.
class GlRenderer final : public Renderer {
  public:
    ~GlRenderer() override;
    bool init(std::string& err);
    void resize(int width, int height) override;
    void setViewport(int x, int y, int width, int height) override;
    void draw(const RenderFrame& frame) override;
    RenderStats stats() const override { return stats_; }
    const std::string& lastError() const override { return lastError_; }

  private:
    GlMeshPass meshes_;
    GlBillboardPass billboards_;
    GlScreenPass screen_;
    int width_ = 1, height_ = 1;                                  // drawable pixels
    int viewX_ = 0, viewY_ = 0, viewWidth_ = 1, viewHeight_ = 1;  // drawable pixels
    RenderStats stats_;
    std::string lastError_;
    bool reportedError_ = false;
};

}  // namespace sb::render::gl
