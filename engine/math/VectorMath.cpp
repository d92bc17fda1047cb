/*
 * Provides vector, smoothing and rotation helpers. The lerps clamp their fraction, smoothDamp()
 * advances a position and the caller's velocity together, and the Euler functions convert both
 * ways through one fixed turn order, so a change to the order in fromEuler() must be matched in
 * toEuler().
 */
#include "engine/math/VectorMath.h"

#include <algorithm>
#include <cmath>

namespace sb::math {

float distance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(a - b);
}

glm::vec3 clampLength(const glm::vec3& v, float maxLength) {
    float len2 = glm::dot(v, v);
    // (3, 4, 0) with maxLength 2.5 compares 25 with 6.25 and becomes (1.5, 2, 0). Comparing
    // squares saves the root for vectors already short enough.
    if (len2 > maxLength * maxLength && len2 > 0.0f) return v / std::sqrt(len2) * maxLength;
    return v;
}

float lerp(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

glm::vec3 lerp(const glm::vec3& a, const glm::vec3& b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

glm::vec4 lerp(const glm::vec4& a, const glm::vec4& b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

glm::vec3 smoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                     float smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Rational approximation of exp(-x): exact enough and stable for any step.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    glm::vec3 change = current - target;
    glm::vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    glm::vec3 result = target + (change + temp) * decay;
    // Overshoot: the step crossed the target, so stop on it.
    if (glm::dot(target - current, result - target) > 0.0f) {
        result = target;
        velocity = glm::vec3(0.0f);
    }
    return result;
}

glm::quat angleAxis(float degrees, const glm::vec3& axis) {
    return glm::angleAxis(glm::radians(degrees), normalized(axis));
}

glm::quat fromEuler(const glm::vec3& degrees) {
    return angleAxis(degrees.y, kUp) * angleAxis(degrees.x, kRight) *
           angleAxis(degrees.z, kForward);
}

static float wrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0.0f) d += 360.0f;
    // A tiny negative angle such as -0.0001 wraps to just under 360; this makes it 0, so rounding
    // noise does not read as a full turn.
    if (d >= 359.9995f) d = 0.0f;
    return d;
}

glm::vec3 toEuler(const glm::quat& q) {
    // Inverse of fromEuler (yaw * pitch * roll) through the rotation matrix.
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // Rounding can push the sine slightly past 1, where asin gives NaN.
    float sinPitch = std::clamp(-m[2][1], -1.0f, 1.0f);  // -(row 1, column 2)
    float pitch = std::asin(sinPitch);
    float yaw, roll;
    if (std::abs(sinPitch) < 0.9999f) {
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking almost straight up or down, yaw and roll turn about the same axis and cannot be
        // told apart, so yaw takes the whole turn.
        yaw = std::atan2(-m[0][2], m[0][0]);
        roll = 0.0f;
    }
    return {wrapDegrees(glm::degrees(pitch)), wrapDegrees(glm::degrees(yaw)),
            wrapDegrees(glm::degrees(roll))};
}

}  // namespace sb::math
