#pragma once

#include <epoxy/gl.h>

#include <array>
#include <string>
#include <vector>

#include "engine/render/RenderFrame.h"
#include "engine/render/Renderer.h"

namespace sb::render::gl {

// Draws mesh instances: one instanced call per mesh kind for the opaque ones, then the
// transparent ones back to front, one call per run of the same kind.
class GlMeshPass {
  public:
    bool init(std::string& err);
    void destroy();
    void drawOpaque(const RenderFrame& frame, RenderStats& stats);
    void drawTransparent(const RenderFrame& frame, RenderStats& stats);

  private:
    struct InstanceData {
        float v[22];  // model matrix (16), colour (4), emissive, floor grid
    };
    struct Range {
        GLsizei firstIndex = 0;
        GLsizei indexCount = 0;
    };

    void setCommonUniforms(const RenderFrame& frame);
    void upload(const std::vector<InstanceData>& data);
    void drawRun(int kind, size_t first, size_t count, RenderStats& stats);

    GLuint program_ = 0;
    GLuint vao_ = 0, meshVbo_ = 0, meshIbo_ = 0, instanceVbo_ = 0;
    size_t instanceCapacity_ = 0;  // bytes
    std::array<Range, kMeshKindCount> ranges_{};
    GLint uViewProj_ = -1, uLightDir_ = -1, uLightColor_ = -1, uAmbient_ = -1, uCameraPos_ = -1,
          uFogColor_ = -1;
    std::vector<InstanceData> scratch_;
    std::vector<std::pair<float, size_t>> order_;  // view depth, instance index
};

}  // namespace sb::render::gl
