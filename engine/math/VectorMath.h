#pragma once
// Vector and rotation helpers.
//
// The world is left-handed like most game editors: +x right, +y up, +z forward.
// A positive turn about +y turns +z toward +x, which is clockwise seen from above.
// Euler angles are degrees, applied z, then x, then y (roll, pitch, yaw).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sb::math {

inline constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr glm::vec3 kRight{1.0f, 0.0f, 0.0f};
inline constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};

float distance(const glm::vec3& a, const glm::vec3& b);
// A zero-length vector normalises to zero instead of NaN.
inline glm::vec3 normalized(const glm::vec3& v) {
    float len = glm::length(v);
    return len > 1e-5f ? v / len : glm::vec3(0.0f);
}
// Shortens v to maxLength, keeping its direction; shorter vectors stay as they are.
glm::vec3 clampLength(const glm::vec3& v, float maxLength);
// Linear interpolation with the fraction clamped to [0, 1].
float lerp(float a, float b, float t);
glm::vec3 lerp(const glm::vec3& a, const glm::vec3& b, float t);
glm::vec4 lerp(const glm::vec4& a, const glm::vec4& b, float t);

// Critically damped spring toward target (angular frequency 2 / smoothTime), the
// usual game-engine smooth-damp. velocity is the caller's state. A step that would
// carry current past the target lands on it and zeroes the velocity. smoothTime
// has a tiny floor so 0 is allowed. No speed limit.
glm::vec3 smoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                     float smoothTime, float deltaTime);

glm::quat angleAxis(float degrees, const glm::vec3& axis);
glm::quat fromEuler(const glm::vec3& degrees);
glm::vec3 toEuler(const glm::quat& rotation);  // degrees, each in [0, 360)
// Rotation whose forward axis points along direction, keeping the world up axis
// up. A zero direction gives the identity. Inline: a crowd of enemies turns every one of
// them toward the player every frame.
inline glm::quat lookRotation(const glm::vec3& direction, const glm::vec3& up = kUp) {
    glm::vec3 f = normalized(direction);
    if (glm::dot(f, f) == 0.0f) return glm::quat(1, 0, 0, 0);
    glm::vec3 r = glm::cross(up, f);
    if (glm::dot(r, r) < 1e-10f) r = glm::cross(kForward, f);  // looking straight up/down
    r = glm::normalize(r);
    glm::vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: the rotated right, up and forward axes
    return glm::normalize(glm::quat_cast(m));
}

}  // namespace sb::math
