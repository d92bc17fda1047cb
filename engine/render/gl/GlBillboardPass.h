#pragma once

#include <epoxy/gl.h>

#include <string>
#include <vector>

#include "engine/render/RenderFrame.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GlBuffers.h"

namespace sb::render::gl {

// Quads in the world: blob shadows flat on the floor, camera-facing particles and world
// bars. Each kind is one instanced draw call with a program of its own: a software
// rasteriser would otherwise work out all three looks on every pixel of each.
class GlBillboardPass {
  public:
    [[nodiscard]] bool init(std::string& err);
    void destroy();
    // Uploads all three kinds for this frame; call once before the draws.
    void prepare(const RenderFrame& frame);
    void drawShadows(RenderStats& stats);
    void drawParticles(RenderStats& stats);
    void drawWorldBars(RenderStats& stats);

  private:
    struct InstanceData {
        float v[16];  // centre xyz + kind, size xy + params, colour, second colour
    };
    struct Program {
        GLuint id = 0;
        GLint viewProj = -1, camRight = -1, camUp = -1;
    };
    enum Kind { kShadowProgram, kParticleProgram, kBarProgram, kKindCount };
    void drawRange(Kind kind, size_t first, size_t count, RenderStats& stats);

    Program programs_[kKindCount];
    GLuint vao_ = 0, quadVbo_ = 0;
    GlStreamBuffer instances_;
    std::vector<InstanceData> data_;
    std::vector<std::pair<float, size_t>> particleOrder_;
    size_t shadowCount_ = 0, particleCount_ = 0, barCount_ = 0;
    const RenderFrame* frame_ = nullptr;
};

}  // namespace sb::render::gl
