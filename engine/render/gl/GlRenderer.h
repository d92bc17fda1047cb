#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/gl/GlBillboardPass.h"
#include "engine/render/gl/GlMeshPass.h"
#include "engine/render/gl/GlScaledTarget.h"
#include "engine/render/gl/GlScreenPass.h"

namespace sb::render::gl {

// Frame order: opaque meshes, blob shadows, transparent meshes back to front, particles,
// world bars, then the screen interface over everything. Blending is premultiplied alpha
// throughout, which lets additive and alpha particles share one call. Below a render scale
// of 1 the world goes to an offscreen target that is stretched onto the viewport before the
// interface is drawn (GlScaledTarget). Must be destroyed while
// its GL context is still current.
class GlRenderer final : public Renderer {
  public:
    ~GlRenderer() override;
    [[nodiscard]] bool init(std::string& err);
    void resize(int width, int height) override;
    void setViewport(int x, int y, int width, int height) override;
    void setRenderScale(float scale) override;
    void draw(const RenderFrame& frame) override;
    const std::string& deviceName() const override { return deviceName_; }
    RenderStats stats() const override { return stats_; }
    void finish() override;
    const std::string& lastError() const override { return lastError_; }

  private:
    void drawWorld(const RenderFrame& frame);
    void warmUp();

    GlMeshPass meshes_;
    GlBillboardPass billboards_;
    GlScreenPass screen_;
    int width_ = 1, height_ = 1;                                  // drawable pixels
    int viewX_ = 0, viewY_ = 0, viewWidth_ = 1, viewHeight_ = 1;  // drawable pixels
    float renderScale_ = 1.0f;
    GlScaledTarget scaled_;
    RenderStats stats_;
    std::string deviceName_;
    std::string lastError_;
    bool reportedError_ = false;
};

}  // namespace sb::render::gl
