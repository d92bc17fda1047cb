#pragma once

#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace sb::render {

// The six planes of a camera's view volume, for dropping what lies wholly outside it before
// it is handed to the driver: a software rasteriser transforms and clips every vertex of an
// instance on the thread that draws, even one behind the camera.
class Frustum {
  public:
    // From a projection times view matrix (OpenGL clip space, -w to w on every axis).
    explicit Frustum(const glm::mat4& viewProjection);
    // True when a sphere lies wholly outside one plane, so no pixel of it can show.
    // Conservative: a sphere near a corner may be kept though it is outside.
    bool outside(const glm::vec3& centre, float radius) const;

  private:
    std::array<glm::vec4, 6> planes_{};  // xyz the inward normal (unit), w the offset
};

}  // namespace sb::render
