#include "engine/world/SwingChain.h"

#include <algorithm>
#include <cmath>

namespace sb::swing {
namespace {

// Below this a gap or a cross product counts as none: metres, or the sine of an angle.
constexpr float kTiny = 1e-7f;

// Turns q by the small rotation vector turn (radians times axis), to first order, as the
// position-based solver does for each correction.
void turn(glm::quat& q, const glm::vec3& by) {
    const glm::quat d = glm::quat(0.0f, by.x, by.y, by.z) * q;
    q = glm::normalize(
        glm::quat(q.w + 0.5f * d.w, q.x + 0.5f * d.x, q.y + 0.5f * d.y, q.z + 0.5f * d.z));
}

glm::vec3 anyPerpendicular(const glm::vec3& v) {
    const glm::vec3 other =
        std::abs(v.x) < 0.9f ? glm::vec3(1.0f, 0.0f, 0.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    return glm::normalize(glm::cross(v, other));
}

// The parent's side of a joint: another link, which the correction moves too, or an anchor,
// which stays.
struct Side {
    Pose* pose;
    float inverseMass;
    float inverseInertia;
};

// Closes the joint's pivot: moves both ends toward each other in proportion to how easily each
// moves there, its mass and its turn about its centre.
void closePivot(Link& child, const Side& parent) {
    const LinkShape& s = child.shape;
    const glm::vec3 r1 = child.pose.rotation * s.pivotOnSelf;
    const glm::vec3 r2 = parent.pose->rotation * s.pivotOnParent;
    const glm::vec3 gap = (parent.pose->position + r2) - (child.pose.position + r1);
    const float length = glm::length(gap);
    if (length < kTiny) return;
    const glm::vec3 n = gap / length;
    const glm::vec3 r1n = glm::cross(r1, n);
    const glm::vec3 r2n = glm::cross(r2, n);
    const float w1 = s.inverseMass + s.inverseInertia * glm::dot(r1n, r1n);
    const float w2 = parent.inverseMass + parent.inverseInertia * glm::dot(r2n, r2n);
    const glm::vec3 impulse = n * (length / (w1 + w2));
    child.pose.position += impulse * s.inverseMass;
    turn(child.pose.rotation, glm::cross(r1, impulse) * s.inverseInertia);
    if (parent.inverseMass > 0.0f) {
        parent.pose->position -= impulse * parent.inverseMass;
        turn(parent.pose->rotation, glm::cross(r2, impulse) * -parent.inverseInertia);
    }
}

// Turns the child by -angle about axis and the parent by +angle, shared by their inertia.
void turnApart(Link& child, const Side& parent, const glm::vec3& axis, float angle) {
    const float share = angle / (child.shape.inverseInertia + parent.inverseInertia);
    turn(child.pose.rotation, axis * (-share * child.shape.inverseInertia));
    if (parent.inverseInertia > 0.0f)
        turn(parent.pose->rotation, axis * (share * parent.inverseInertia));
}

// Brings the child's axis back inside the cone about the parent's.
void limitSwing(Link& child, const Side& parent) {
    const LinkShape& s = child.shape;
    const glm::vec3 a1 = child.pose.rotation * s.axisOnSelf;
    const glm::vec3 a2 = parent.pose->rotation * s.axisOnParent;
    const float cosine = glm::dot(a1, a2);
    if (cosine >= s.cosSwingLimit) return;
    glm::vec3 across = glm::cross(a2, a1);
    const float sine = glm::length(across);
    across = sine > kTiny ? across / sine : anyPerpendicular(a2);
    turnApart(child, parent, across, std::atan2(sine, cosine) - s.swingLimit);
}

// Keeps the child's turn about its own axis, against the parent's, within the limit. The
// correction turns about the child's axis only, so it never bends the chain.
void limitTwist(Link& child, const Side& parent) {
    const LinkShape& s = child.shape;
    glm::quat sinceRest = s.fromRest * glm::conjugate(parent.pose->rotation) * child.pose.rotation;
    if (sinceRest.w < 0.0f) sinceRest = -sinceRest;
    const float along = glm::dot(glm::vec3(sinceRest.x, sinceRest.y, sinceRest.z), s.axisOnSelf);
    if (std::abs(along) <= sinceRest.w * s.tanHalfTwistLimit) return;
    const float twist = 2.0f * std::atan2(along, sinceRest.w);
    turnApart(child, parent, child.pose.rotation * s.axisOnSelf,
              twist - std::copysign(s.twistLimit, twist));
}

}  // namespace

LinkShape jointAtRest(const Pose& self, const Pose& parent, const glm::vec3& pivot,
                      const glm::vec3& axis, float swingLimitDegrees, float twistLimitDegrees) {
    LinkShape s;
    const glm::quat toSelf = glm::conjugate(self.rotation);
    const glm::quat toParent = glm::conjugate(parent.rotation);
    // The bone's axis is checked at load and by `set`; one written past those checks
    // (zero, or too long to square in a float) takes the parent's up axis rather
    // than dividing by zero.
    const float length = glm::length(axis);
    const glm::vec3 a = length > 1e-6f && std::isfinite(length)
                            ? axis / length
                            : parent.rotation * glm::vec3(0.0f, 1.0f, 0.0f);
    s.pivotOnSelf = toSelf * (pivot - self.position);
    s.pivotOnParent = toParent * (pivot - parent.position);
    s.axisOnSelf = toSelf * a;
    s.axisOnParent = toParent * a;
    s.fromRest = glm::conjugate(toParent * self.rotation);
    s.swingLimit = glm::radians(std::clamp(swingLimitDegrees, 0.0f, 180.0f));
    s.twistLimit = glm::radians(std::clamp(twistLimitDegrees, 0.0f, 180.0f));
    s.cosSwingLimit = std::cos(s.swingLimit);
    s.tanHalfTwistLimit = std::tan(0.5f * s.twistLimit);
    return s;
}

void step(std::span<Link> links, float dt, int substeps) {
    if (links.empty() || !(dt > 0.0f)) return;
    substeps = std::max(1, substeps);
    const float h = dt / static_cast<float>(substeps);
    for (Link& link : links) {
        const LinkShape& s = link.shape;
        // Drag once a step, before anything pushes, as the rigid bodies have it.
        link.velocity *= 1.0f / (1.0f + s.drag * dt);
        link.spin *= 1.0f / (1.0f + s.angularDrag * dt);
        link.acceleration =
            link.force * s.inverseMass + (s.useGravity ? kGravity : glm::vec3(0.0f));
        link.force = glm::vec3(0.0f);
    }
    for (int sub = 0; sub < substeps; ++sub) {
        for (Link& link : links) {
            link.before = link.pose;
            link.velocity += link.acceleration * h;
            link.pose.position += link.velocity * h;
            turn(link.pose.rotation, link.spin * h);
        }
        for (Link& link : links) {
            Side parent{&link.anchor, 0.0f, 0.0f};
            if (link.parent >= 0) {
                Link& p = links[static_cast<std::size_t>(link.parent)];
                parent = Side{&p.pose, p.shape.inverseMass, p.shape.inverseInertia};
            }
            closePivot(link, parent);
            limitSwing(link, parent);
            limitTwist(link, parent);
        }
        for (Link& link : links) {
            link.velocity = (link.pose.position - link.before.position) / h;
            glm::quat d = link.pose.rotation * glm::conjugate(link.before.rotation);
            if (d.w < 0.0f) d = -d;
            link.spin = glm::vec3(d.x, d.y, d.z) * (2.0f / h);
        }
    }
}

float largestPivotGap(std::span<const Link> links) {
    float worst = 0.0f;
    for (const Link& link : links) {
        const Pose& parent =
            link.parent >= 0 ? links[static_cast<std::size_t>(link.parent)].pose : link.anchor;
        const glm::vec3 a = link.pose.position + link.pose.rotation * link.shape.pivotOnSelf;
        const glm::vec3 b = parent.position + parent.rotation * link.shape.pivotOnParent;
        worst = std::max(worst, glm::length(a - b));
    }
    return worst;
}

}  // namespace sb::swing
