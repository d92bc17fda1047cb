#include "engine/render/Frustum.h"

#include <glm/geometric.hpp>

namespace sb::render {

// Each plane is the fourth row of the matrix plus or minus one of the others: a point is
// inside when -w <= x, y, z <= w in clip space.
Frustum::Frustum(const glm::mat4& m) {
    auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    for (int axis = 0; axis < 3; ++axis) {
        planes_[2 * axis] = row(3) + row(axis);
        planes_[2 * axis + 1] = row(3) - row(axis);
    }
    for (glm::vec4& p : planes_) {
        const float length = glm::length(glm::vec3(p));
        p = length > 0.0f ? p / length : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    }
}

bool Frustum::outside(const glm::vec3& centre, float radius) const {
    for (const glm::vec4& p : planes_)
        if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return true;
    return false;
}

}  // namespace sb::render
