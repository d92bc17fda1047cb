#pragma once

#include <epoxy/gl.h>

#include <array>
#include <string>
#include <vector>

#include "engine/render/RenderFrame.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GlBuffers.h"
#include "engine/render/gl/GlTextCache.h"

namespace sb::render::gl {

// The screen interface in pixels. Consecutive rectangles go in one instanced call of the
// shape shader (or of the filled-shape shader, for partly filled ones), and each text in one
// of the text shader: a shader of its own for each keeps a software rasteriser from paying
// for the others' work on every pixel.
class GlScreenPass {
  public:
    static constexpr int kShapeCount = 5;       // Shape's values
    static constexpr int kFillMethodCount = 3;  // FillMethod's values but None
    [[nodiscard]] bool init(std::string& err);
    void destroy();
    // err receives text problems (missing font); the rest of the interface still draws.
    void draw(const std::vector<ScreenItem>& items, int width, int height, RenderStats& stats,
              std::string& err);
    // Draws one text quad from a texture of the labels' format, so the driver builds the text
    // program's code before the first real label needs it (no font involved).
    void warmUpText(RenderStats& stats);

  private:
    struct InstanceData {
        float v[20];  // rect xywh, colour, rotation/fill/method/shape, corner/ring/soft/textured,
                      // texture uv rect
    };
    void addRect(const ScreenRect& r);
    void addText(const ScreenText& t, std::string& err);
    void flush(RenderStats& stats);

    static constexpr int kShapePrograms = kShapeCount + kFillMethodCount;
    struct ShapeProgram {
        GLuint id = 0;
        GLint screen = -1;
    };
    std::array<ShapeProgram, kShapePrograms> shapePrograms_{};
    GLuint textProgram_ = 0, vao_ = 0, quadVbo_ = 0;
    GlStreamBuffer instances_;
    GLint uTextScreen_ = -1;
    float screenWidth_ = 1, screenHeight_ = 1;
    GlTextCache text_;
    std::vector<InstanceData> batch_;
    GLuint batchTexture_ = 0;  // a text's; 0 for a batch of shapes
    int batchProgram_ = 0;     // the batch's shapes' program (see shapeProgramOf)
};

}  // namespace sb::render::gl
