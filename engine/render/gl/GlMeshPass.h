#pragma once

#include <epoxy/gl.h>

#include <array>
#include <string>
#include <vector>

#include "engine/render/RenderFrame.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GlBuffers.h"

namespace sb::render::gl {

// Draws mesh instances: the opaque ones in one instanced call per shader variant, mesh kind
// and detail (and one more for the kind's backdrops), then the transparent ones back to
// front, one call per run of the same kind and variant.
class GlMeshPass {
  public:
    [[nodiscard]] bool init(std::string& err);
    void destroy();
    void drawOpaque(const RenderFrame& frame, RenderStats& stats);
    // On a software rasteriser the big backdrops go first and are handed to the rasteriser
    // threads at once (see drawOpaque); elsewhere they go last, behind everything else.
    void setBackdropsFirst(bool first) { backdropsFirst_ = first; }
    void drawTransparent(const RenderFrame& frame, RenderStats& stats);

  private:
    struct InstanceData {
        float v[20];  // model matrix (16), colour (4)
    };
    struct Range {
        GLsizei firstIndex = 0;
        GLsizei indexCount = 0;
    };

    void setCommonUniforms(const RenderFrame& frame);
    // variant: the shader (floor grid 1, unlit 2); range: the mesh kind for full detail, the
    // kind count plus the kind for far detail.
    void drawRun(int variant, int range, size_t first, size_t count, RenderStats& stats);
    static constexpr int kRangeCount = 2 * kMeshKindCount;
    static constexpr int kVariantCount = 4;

    struct Program {
        GLuint id = 0;
        GLint viewProj = -1, lightDir = -1, lightColor = -1, ambient = -1, cameraPos = -1,
              fogColor = -1, cameraForward = -1;
    };
    std::array<Program, kVariantCount> programs_{};
    GLuint vao_ = 0, meshVbo_ = 0, meshIbo_ = 0;
    GlStreamBuffer instances_;
    std::array<Range, kRangeCount> ranges_{};
    std::vector<InstanceData> scratch_;
    std::vector<std::pair<float, size_t>> order_;  // view depth, instance index
    struct OpaqueItem {
        int run;      // (variant * 3 + group) * kinds + kind; group 0 near, 1 far, 2 backdrop
        float depth;  // in front of the camera
        size_t index;
    };
    std::vector<OpaqueItem> opaque_;
    bool backdropsFirst_ = false;
    // A mesh with an axis longer than this (units) is a backdrop (a wall, the floor), drawn
    // apart.
    static constexpr float kBackdropSize = 8.0f;
    // A part shorter on screen than this fraction of half the viewport's height (about 36
    // pixels of 720) is drawn with the far tessellation.
    static constexpr float kFarDetailBelow = 0.1f;
};

}  // namespace sb::render::gl
