#pragma once
// The motion of hanging bones (hair, tails): rigid links, each held to its parent link (or to an
// anchor that code moves) by a ball joint whose pivot may swing inside a cone and twist a
// little, under gravity and drag. Stepped by positions (extended position-based dynamics):
// each sub-step moves the links freely, then moves them back onto their joints and limits, and
// takes the velocities from how far they went. For the character's five-bone braid it costs
// about a third of what the physics world's solver did, and its joints hang within a
// millimetre at rest (each sub-step's fall is not quite taken back) and within a centimetre
// swung hard.
//
// Knows nothing of scenes: SwingBones (the scene service) feeds it the bones' poses and
// writes the result back.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <span>

namespace sb::swing {

// The same as the physics world's, so swinging bones fall like everything else.
inline constexpr glm::vec3 kGravity{0.0f, -9.81f, 0.0f};

struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// What a link is and how it hangs, fixed when its joint is made.
struct LinkShape {
    float inverseMass = 20.0f;      // 1/kg
    float inverseInertia = 200.0f;  // 1/(kg m^2), about the centre, the same about every axis
    float drag = 0.0f;              // 1/s: v *= 1 / (1 + drag * dt) per step of dt
    float angularDrag = 0.05f;      // 1/s, the same rule for the turn
    bool useGravity = true;
    glm::vec3 pivotOnSelf{0.0f};    // the pivot from the link's centre, in its own axes, metres
    glm::vec3 pivotOnParent{0.0f};  // the same point from the parent's (or anchor's) origin
    glm::vec3 axisOnSelf{1.0f, 0.0f, 0.0f};    // the twist axis in the link's own axes, unit
    glm::vec3 axisOnParent{1.0f, 0.0f, 0.0f};  // the same direction at rest, in the parent's axes
    // The link's rest turn against its parent's, undone: what is left of the present one is
    // the turn since rest, whose part about the axis is the twist.
    glm::quat fromRest{1.0f, 0.0f, 0.0f, 0.0f};
    float swingLimit = 0.785398f;  // radians the axis may lean from the parent's
    float twistLimit = 0.523599f;  // radians each way about the axis
    // The swing limit's cosine and the tangent of half the twist limit, so a joint within both
    // takes no angle.
    float cosSwingLimit = 0.707107f;
    float tanHalfTwistLimit = 0.267949f;
};

struct Link {
    LinkShape shape;
    // The link above this one in the same array, which comes earlier; or -1, and the link
    // hangs from `anchor`, which code moves (a head, a hip) and the chain does not.
    int parent = -1;
    Pose anchor;
    Pose pose;                 // world pose of the link's centre
    glm::vec3 velocity{0.0f};  // m/s
    glm::vec3 spin{0.0f};      // angular velocity, rad/s, world axes
    glm::vec3 force{0.0f};     // N, acting through this step only
    // The step's own: the pose before each sub-step and the push of gravity and force.
    Pose before;
    glm::vec3 acceleration{0.0f};
};

// A link's joint from the rest pose of the link and of its parent (or anchor), with the pivot
// and the twist axis given in world space. Limits in degrees, 0 to 180. Mass, inertia, drag and
// gravity are left at their defaults for the caller to set.
LinkShape jointAtRest(const Pose& self, const Pose& parent, const glm::vec3& pivot,
                      const glm::vec3& axis, float swingLimitDegrees, float twistLimitDegrees);

// Advances the links by dt seconds in `substeps` equal parts. Parents come before their
// children. Forces are used and cleared.
void step(std::span<Link> links, float dt, int substeps);

// The joints' worst error: the largest distance between a pivot on a link and the same pivot
// on its parent, metres. For tests and benchmarks.
float largestPivotGap(std::span<const Link> links);

}  // namespace sb::swing
