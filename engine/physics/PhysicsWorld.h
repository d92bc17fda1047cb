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
// Which pairs report:
// - Solid colliders collide and report.
// - A trigger collider takes no part in physics at all: nothing collides with it (other bodies,
//   bullets included, pass through) and it reports no contact starts. Switching a collider to a
//   trigger takes effect from the next step; switching it back makes it solid again.
// - Only pairs with at least one dynamic body are tested. Static-static, static-kinematic and
//   kinematic-kinematic pairs never report.
// - A disabled body is out of the world: no contacts, no motion. Enabling it puts it back at
//   its current transform, and a contact that still holds then reports again.
// - The two bodies of a joint do not touch each other unless the joint asks for it.
//
// Handles: every call taking a BodyId or JointId accepts stale or null ids and then does
// nothing (getters return a neutral value, bool results are false).
//
// Bad descriptions (negative mass, non-positive sizes, non-finite numbers, no colliders) are
// refused: addBody returns a null id and lastError() names the body and the field.
class PhysicsWorld {
  public:
    virtual ~PhysicsWorld() = default;

    virtual void step(float dt) = 0;  // dt in seconds
    [[nodiscard]] virtual std::span<const ContactEvent> contactStarts() const = 0;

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
