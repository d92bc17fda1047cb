#pragma once

#include <epoxy/gl.h>

#include <string>

namespace sb::render::gl {

// Where the world is drawn below a render scale of 1, and its stretch onto the viewport.
// The stretch is one textured triangle over the viewport, a little cheaper than a scaled
// glBlitFramebuffer on a software rasteriser. Even so, there it costs about as much as the
// world pixels a scale of 0.75 saves at 1280x720 (see chooseRenderScale).
class GlScaledTarget {
  public:
    [[nodiscard]] bool init(std::string& err);
    void destroy();
    // Binds the target for drawing width x height pixels.
    void bind(int width, int height);
    // Draws the target over the bound viewport of the default framebuffer. Leaves blending and the
    // depth test off.
    void present();

  private:
    GLuint fbo_ = 0, color_ = 0, depth_ = 0;
    GLuint program_ = 0, vao_ = 0;
    int width_ = 0, height_ = 0;  // of the storage, which is remade at each change of size
};

}  // namespace sb::render::gl
