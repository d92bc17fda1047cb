#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <span>
#include <string>

#include "engine/physics/BodyDesc.h"
#include "engine/physics/BodyId.h"
#include "engine/physics/ContactEvent.h"
#include "engine/physics/JointDesc.h"

namespace sb::physics {

// The rigid-body simulation of one scene. Gravity is (0, -9.81, 0) m/s^2.
//
// Stepping: step(dt) advances exactly one fixed step of dt seconds (the engine uses 0.02).
// Contacts: after each step, contactStarts() lists the collider pairs that began touching in
// that step. A pair that keeps touching reports once; after it separates it can report again.
// The list is sorted by the creation order of the two bodies, then by collider index, so it is
// the same from run to run whatever the memory layout.
//
// Which pairs collide (push each other) and which report contact starts. "Solid" and
// "trigger" are the colliders; "dynamic", "kinematic" and "static" are their bodies (a static
// body has mass 0; a kinematic one is moved by code only). A pair not listed never reports.
//
//   | collider A          | collider B                     | collide | report               |
//   |---------------------|--------------------------------|---------|----------------------|
//   | solid, dynamic      | solid, any body                | yes     | yes                  |
//   | solid, kinematic    | solid, kinematic or static     | no      | no                   |
//   | solid, static       | solid, static                  | no      | no                   |
//   | trigger, any body   | solid or trigger, any body     | no      | yes (isTrigger set)  |
//   | any                 | a disabled body                | no      | no                   |
//   | any                 | its own body's colliders       | no      | no                   |
//   | any                 | a body it ignores (see below)  | no      | no                   |
//   | bone                | the bone it is jointed to      | only if the joint asks      |
//
// - A trigger takes no part in physics: nothing collides with it, and it overlaps what it
//   meets. Each side of an event says whether its collider is a trigger, so the caller can
//   tell the object that owns the trigger without stopping the solid one. Switching a collider
//   to a trigger takes effect from the next step; switching it back makes it solid again.
// - Fast bodies never pass through what they meet. A dynamic body with one centred collider
//   and no joints that moves more than a fraction of its size in a step is swept along its path
//   after the step; the first solid collider on the path reports a contact start in that same step
//   and the body is put back where it touched it, a few millimetres in (keeping its velocity), so
//   the next step's collision answers the hit. A collider it already touched where the sweep
//   began is left to that collision. Triggers on the path before that point report too. Nothing
//   is swept early: a hit is never turned aside before it touches. A contact point still
//   apart that the solver had to push on counts as touching: the bodies met within the step.
// - A disabled body is out of the world: no contacts, no motion. Enabling it puts it back at
//   its current transform, and a contact that still holds then reports again.
// Handles: every call taking a BodyId or JointId accepts stale or null ids and then does
// nothing (getters return a neutral value, bool results are false).
//
// A body without colliders is simulated (it falls, hangs from joints) and meets nothing.
// Bad descriptions (negative mass, non-positive sizes, non-finite numbers) are refused: addBody
// returns a null id and lastError() names the body and the field.
class PhysicsWorld {
  public:
    virtual ~PhysicsWorld() = default;

    virtual void step(float dt) = 0;  // dt in seconds
    [[nodiscard]] virtual std::span<const ContactEvent> contactStarts() const = 0;
    // The dynamic bodies the last step may have moved, each once, in no set order: every body
    // awake after it (a body only falls asleep before it moves in a step, and one woken
    // stays awake to its end). Sleeping, static and kinematic bodies kept their poses.
    struct MovedBody {
        std::uint64_t userData = 0;
        glm::vec3 position{0.0f};
        // Left at identity for a body with all three rotations frozen: it keeps the rotation
        // it was given.
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    [[nodiscard]] virtual std::span<const MovedBody> movedBodies() const = 0;

    virtual BodyId addBody(const BodyDesc& desc) = 0;
    // Also removes every joint attached to the body.
    virtual void removeBody(BodyId id) = 0;
    [[nodiscard]] virtual bool isValid(BodyId id) const = 0;
    [[nodiscard]] virtual std::size_t bodyCount() const = 0;  // live bodies, enabled or not

    // A disabled body leaves the simulation (its joints too) but keeps its state and id.
    virtual void setBodyEnabled(BodyId id, bool enabled) = 0;
    [[nodiscard]] virtual bool isBodyEnabled(BodyId id) const = 0;

    // Code moved the object. Dynamic and static bodies teleport (velocity kept); a kinematic
    // body travels to the pose during the next step so it pushes what it meets.
    virtual void setTransform(BodyId id, glm::vec3 position, glm::quat rotation) = 0;
    [[nodiscard]] virtual glm::vec3 position(BodyId id) const = 0;
    [[nodiscard]] virtual glm::quat rotation(BodyId id) const = 0;

    [[nodiscard]] virtual glm::vec3 linearVelocity(BodyId id) const = 0;  // m/s
    virtual void setLinearVelocity(BodyId id, glm::vec3 velocity) = 0;
    [[nodiscard]] virtual glm::vec3 angularVelocity(BodyId id) const = 0;  // rad/s

    // Continuous force in newtons, acting during the next step only: a force F on a body of
    // mass m adds F * dt / m to its velocity. Wakes the body. Ignored on static and kinematic.
    virtual void addForce(BodyId id, glm::vec3 force) = 0;

    // A kinematic body follows code only; switching back to dynamic restores the body's mass.
    virtual void setKinematic(BodyId id, bool kinematic) = 0;
    [[nodiscard]] virtual bool isKinematic(BodyId id) const = 0;
    virtual void setUseGravity(BodyId id, bool useGravity) = 0;

    // Out-of-range collider indices are ignored. Takes effect from the next step.
    virtual void setColliderTrigger(BodyId id, int colliderIndex, bool isTrigger) = 0;
    [[nodiscard]] virtual bool isColliderTrigger(BodyId id, int colliderIndex) const = 0;

    [[nodiscard]] virtual std::uint64_t userData(BodyId id) const = 0;

    // The smallest move, square to `up`, that takes `collider` (in a frame at position and
    // rotation, scaled by scale) out of the solid colliders of static bodies it overlaps.
    // Contacts whose normal leans within 45 degrees of `up` (the floor under a walker, the top
    // of a crate) are left out, so a body standing on the ground is not moved. For bodies moved
    // by code that must not walk into scenery.
    [[nodiscard]] virtual glm::vec3 staticPushOut(const ColliderDesc& collider, glm::vec3 scale,
                                                  glm::vec3 position, glm::quat rotation,
                                                  glm::vec3 up) = 0;

    // Keeps two bodies from touching (a bullet and the gun that fired it). The pair is stored on
    // `a`, so pass the shorter-lived body first; it goes with `a`. Takes effect at once.
    virtual void setIgnoreCollision(BodyId a, BodyId b, bool ignore) = 0;

    // Joins `child` to `parent` (a bone to the bone above it). Both bodies must be live and
    // different; otherwise a null id is returned and lastError() says why.
    virtual JointId addJoint(BodyId child, BodyId parent, const JointDesc& desc) = 0;
    virtual void removeJoint(JointId id) = 0;
    [[nodiscard]] virtual bool isValid(JointId id) const = 0;
    [[nodiscard]] virtual std::size_t jointCount() const = 0;

    [[nodiscard]] virtual const std::string& lastError() const = 0;
};

}  // namespace sb::physics
