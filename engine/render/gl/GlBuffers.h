#pragma once
// Buffers the instanced passes share.
#include <epoxy/gl.h>

#include <cstddef>

namespace sb::render::gl {

// A vertex buffer of per-instance data, refilled every frame. Each upload orphans the old
// storage, so the driver need not wait for last frame's draws; the storage only grows.
class GlStreamBuffer {
  public:
    void create();
    void destroy();
    GLuint id() const { return buffer_; }
    // Leaves the buffer bound to GL_ARRAY_BUFFER.
    void upload(const void* data, size_t bytes);

  private:
    GLuint buffer_ = 0;
    size_t capacity_ = 0;  // bytes
};

// A vertex array over a unit quad: attribute 0 holds its corners (-0.5 to 0.5, drawn as a
// four-vertex triangle strip) from quadVbo, made here; attributes firstInstanceAttribute to
// lastInstanceAttribute advance once per instance, pointed at the data by each draw.
GLuint makeInstancedQuad(GLuint& quadVbo, GLuint firstInstanceAttribute,
                         GLuint lastInstanceAttribute);
// Deletes what makeInstancedQuad made (either may be 0, never made) and zeroes both.
void destroyInstancedQuad(GLuint& vao, GLuint& quadVbo);

// Marks the bound vertex array's attributes first to last as advancing once per instance.
void enableInstanceAttributes(GLuint first, GLuint last);

}  // namespace sb::render::gl
