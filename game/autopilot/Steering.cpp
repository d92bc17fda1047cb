#include "game/autopilot/Steering.h"

#include <algorithm>
#include <cmath>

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

glm::vec2 walkDirection(const Situation& s, const Tuning& tuning) {
    const glm::vec2 here = ground(s.position);
    glm::vec2 want{0.0f};
    float pressure = 0.0f;  // how hard enemies press in, 0 when none is close
    for (const glm::vec3& e : s.enemies) {
        const glm::vec2 away = here - ground(e);
        const float d = glm::length(away);
        if (d >= tuning.dangerDistance) continue;
        const float weight = (tuning.dangerDistance - d) / tuning.dangerDistance;
        want += unit(away) * weight * 2.0f;
        pressure += weight;
    }
    auto pushAway = [&](const std::vector<glm::vec3>& from, float range, float strength) {
        for (const glm::vec3& e : from) {
            const glm::vec2 away = here - ground(e);
            const float d = glm::length(away);
            if (d < range) want += unit(away) * strength * (range - d) / range;
        }
    };
    pushAway(s.bystanders, tuning.bystanderDistance, 1.5f);
    // Idle enemies are kept asleep while others fight; once none is awake the
    // player walks up to wake the next, or an idle one left outside the walls
    // would hold the wave open for ever.
    if (!s.enemies.empty()) pushAway(s.sleepers, tuning.wakeDistance, 1.0f);
    // The character is moved, not pushed: walked into an idle enemy's body, it
    // overlaps it and the physics flings the enemy away, out of the arena.
    pushAway(s.sleepers, tuning.bodyDistance, 4.0f);
    pushAway(s.bystanders, tuning.bodyDistance, 4.0f);
    pushAway(s.obstacles, tuning.obstacleDistance, 2.0f);
    // A ball lands a second after its warning: getting off the mark beats everything.
    pushAway(s.hazards, tuning.hazardDistance, 6.0f);
    if (s.hasTarget) {
        const glm::vec2 to = ground(s.target) - here;
        const glm::vec2 toUnit = unit(to);
        // Circling the target keeps a chaser from closing in a straight line and
        // steers a retreat past the enemies rather than into a corner.
        const float sign = s.flank != 0.0f ? s.flank : s.strafeSign;
        const glm::vec2 around{-toUnit.y * sign, toUnit.x * sign};
        // A blocked target far off is still walked up to, circling a little on the
        // way: circling at any distance leaves the player pinned in a corner by the
        // edges while the wave waits.
        if (glm::length(to) < s.standOff)
            want -= toUnit;
        else if (pressure == 0.0f && glm::length(to) > s.keepDistance)
            want += toUnit + around * (s.flank != 0.0f ? 0.5f : 0.0f);
        else if (s.flank != 0.0f)
            want += around;
        else
            want += around * 0.6f;
    }
    // The edges push back from wallMargin inwards, so a retreat slides along them.
    auto edge = [&](float p, float low, float high) {
        if (p < low + tuning.wallMargin) return (low + tuning.wallMargin - p) / tuning.wallMargin;
        if (p > high - tuning.wallMargin)
            return -(p - (high - tuning.wallMargin)) / tuning.wallMargin;
        return 0.0f;
    };
    want += 3.0f * glm::vec2(edge(here.x, s.arenaMin.x, s.arenaMax.x),
                             edge(here.y, s.arenaMin.y, s.arenaMax.y));
    // A corner is where a retreat ends and where cover stands between the player and
    // the wave: a gentle pull towards the middle keeps the fight in the open.
    const glm::vec2 middle = 0.5f * (s.arenaMin + s.arenaMax);
    const glm::vec2 half = 0.5f * (s.arenaMax - s.arenaMin);
    if (half.x > 0.0f && half.y > 0.0f)
        want += tuning.centrePull * (middle - here) / std::max(half.x, half.y);
    // Shield bearers that stand round a player at the edge hold it there for ever:
    // their pushes, the edges' and the target's cancel out. They only block, so
    // then the player walks for the open middle through them.
    const bool atEdge = edge(here.x, s.arenaMin.x, s.arenaMax.x) != 0.0f ||
                        edge(here.y, s.arenaMin.y, s.arenaMax.y) != 0.0f;
    if (atEdge) {
        int near = 0;
        for (const glm::vec3& b : s.bystanders)
            if (glm::length(here - ground(b)) < tuning.bystanderDistance) ++near;
        if (near >= tuning.pinningBystanders && glm::length(middle - here) > 1.0f)
            want = unit(middle - here);
    }
    const float length = glm::length(want);
    return length > 1.0f ? want / length : want;
}

Decision steer(const Situation& s, const Tuning& tuning) {
    Decision d;
    const glm::vec2 walk = walkDirection(s, tuning);
    // The movement stick walks along the rig's own axes: y forward, x to its side.
    const glm::vec2 forward = unit(ground(s.forward));
    const glm::vec2 side{forward.y, -forward.x};
    d.move = {glm::dot(walk, side), glm::dot(walk, forward)};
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
