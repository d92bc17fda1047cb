#include "game/autopilot/Steering.h"

#include <algorithm>
#include <cmath>

#include "game/autopilot/WalkPlanner.h"

namespace game::autopilot {

namespace {

constexpr float kDegrees = 57.2957795f;

// The angle of a ground direction about +y, measured from +z: turning the rig by a
// degrees about +y takes its forward axis's yaw from y to y + a.
float yaw(const glm::vec3& v) {
    return std::atan2(v.x, v.z) * kDegrees;
}

glm::vec2 ground(const glm::vec3& v) {
    return {v.x, v.z};
}

glm::vec2 unit(const glm::vec2& v) {
    const float length = glm::length(v);
    return length > 1e-6f ? v / length : glm::vec2(0.0f);
}

}  // namespace

float headingError(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& point) {
    const glm::vec3 to = point - position;
    if (to.x == 0.0f && to.z == 0.0f) return 0.0f;
    float error = yaw(to) - yaw(forward);
    while (error > 180.0f) error -= 360.0f;
    while (error <= -180.0f) error += 360.0f;
    return error;
}

float aimTolerance(float distance, float radius, const Tuning& tuning) {
    const float degrees = std::atan2(radius, std::max(distance, 0.0f)) * kDegrees;
    return std::clamp(degrees, tuning.minAimDegrees, tuning.maxAimDegrees);
}

Decision steer(const Situation& s, const Tuning& tuning) {
    return steerWith(s, planWalk(s, tuning), tuning);
}

Decision steerWith(const Situation& s, const glm::vec2& walk, const Tuning& tuning) {
    Decision d;
    d.walk = walk;
    // The movement stick walks along the rig's own axes: y forward, x to its side.
    const glm::vec2 forward = unit(ground(s.forward));
    const glm::vec2 side{forward.y, -forward.x};
    d.move = {glm::dot(d.walk, side), glm::dot(d.walk, forward)};
    if (!s.hasTarget) return d;
    const float error = headingError(s.position, s.forward, s.target);
    const float distance = glm::length(ground(s.target) - ground(s.position));
    d.turn = std::clamp(error / tuning.fullTurnDegrees, -1.0f, 1.0f);
    // Pressed only for the shot itself: a held button slows the walk to a third.
    d.attack = s.gunReady && distance >= s.standOff &&
               std::fabs(error) <= aimTolerance(distance, s.targetRadius, tuning);
    return d;
}

}  // namespace game::autopilot
