/*
 * Holds the vertex storage for instanced drawing: a stream buffer that is refilled with
 * per-instance data, and a static quad with its vertex array. The stream buffer needs create
 * before upload, and its destroy resets the capacity so that a later create starts from nothing.
 */
#include "engine/render/gl/GlBuffers.h"

#include <algorithm>

namespace sb::render::gl {

void GlStreamBuffer::create() {
    if (!buffer_) glGenBuffers(1, &buffer_);
}

void GlStreamBuffer::destroy() {
    if (buffer_) glDeleteBuffers(1, &buffer_);
    buffer_ = 0;
    capacity_ = 0;
}

void GlStreamBuffer::upload(const void* data, size_t bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // Growth at least doubles, so slowly rising sizes seldom change the capacity: from 1000 bytes,
    // a request for 1200 gives 2000 and one for 5000 gives 5000.
    if (bytes > capacity_) capacity_ = std::max(bytes, capacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

void enableInstanceAttributes(GLuint first, GLuint last) {
    for (GLuint a = first; a <= last; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
}

GLuint makeInstancedQuad(GLuint& quadVbo, GLuint firstInstanceAttribute,
                         GLuint lastInstanceAttribute) {
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &quadVbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // The vertex array records quadVbo for attribute 0 here, so binding an instance buffer later
    // leaves the corners alone.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    enableInstanceAttributes(firstInstanceAttribute, lastInstanceAttribute);
    glBindVertexArray(0);
    return vao;
}

void destroyInstancedQuad(GLuint& vao, GLuint& quadVbo) {
    if (vao) glDeleteVertexArrays(1, &vao);
    if (quadVbo) glDeleteBuffers(1, &quadVbo);
    vao = quadVbo = 0;
}

}  // namespace sb::render::gl
