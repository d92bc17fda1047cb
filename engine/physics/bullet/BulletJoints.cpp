// Joints of the Bullet world: the cone-twist joints that hold hair and tail bones.
#include <algorithm>
#include <glm/trigonometric.hpp>

#include "engine/physics/bullet/BulletConvert.h"
#include "engine/physics/bullet/BulletPhysicsWorld.h"
#include "engine/physics/bullet/BulletWorldShared.h"

namespace sb::physics {
namespace {

// Share of a joint's pivot drift corrected per step. With Bullet's 0.2 a five-bone chain
// dropped from horizontal gaps by about 5 cm at 50 Hz; 0.8 keeps it near 3 cm.
constexpr float kJointPivotErp = 0.8f;

// Joint frame in world space: X along the twist axis, Z along the first swing axis (Bullet's
// cone-twist limits twist about X, swingSpan1 about Z and swingSpan2 about Y).
btTransform jointFrame(const JointDesc& desc) {
    const glm::vec3 x = glm::normalize(desc.twistAxis);
    // Taking out the part along x leaves z perpendicular to it: with x (1, 0, 0), a swing axis of
    // (1, 0, 1) becomes (0, 0, 1).
    glm::vec3 z = desc.swingAxis - x * glm::dot(desc.swingAxis, x);
    // A swing axis that is zero or parallel to x leaves nothing to normalize, so some
    // perpendicular is picked. World Y serves unless x lies near it: for x (0, 1, 0) that cross
    // product would vanish, and world X gives (0, 0, -1).
    if (glm::length(z) < 1e-4f) {
        z = std::abs(x.y) < 0.9f ? glm::cross(x, glm::vec3(0.0f, 1.0f, 0.0f))
                                 : glm::cross(x, glm::vec3(1.0f, 0.0f, 0.0f));
    }
    z = glm::normalize(z);
    const glm::vec3 y = glm::cross(z, x);
    // btMatrix3x3 takes its values row by row, so each axis is spread over the rows to form a
    // column.
    const btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
    return btTransform(basis, toBt(desc.anchor));
}

}  // namespace

// Every check comes before a slot is taken, so a refused joint changes only lastError_ and returns
// a default id.
JointId BulletPhysicsWorld::addJoint(BodyId child, BodyId parent, const JointDesc& desc) {
    Body* childBody = findBody(child);
    Body* parentBody = findBody(parent);
    if (!childBody || !parentBody) {
        lastError_ = "joint: child or parent body id is not a live body";
        return {};
    }
    if (childBody == parentBody) {
        lastError_ = "joint on body '" + childBody->name + "': child and parent are the same body";
        return {};
    }
    if (!isFinite(desc.anchor) || !isFinite(desc.twistAxis) || !isFinite(desc.swingAxis) ||
        glm::length(desc.twistAxis) < 1e-6f) {
        lastError_ = "joint on body '" + childBody->name +
                     "': anchor and axes must be finite and twistAxis non-zero";
        return {};
    }
    std::uint32_t slot = 0;
    if (!freeJointSlots_.empty()) {
        slot = freeJointSlots_.back();
        freeJointSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(joints_.size());
        joints_.emplace_back();
    }

    // The world frame is expressed in each body's own frame, so the two halves coincide at the
    // current poses, which become the joint's rest pose. For unrotated bodies at x = 0 and x = 2,
    // an anchor at x = 3 sits at 3 and 1.
    const btTransform frame = jointFrame(desc);
    auto joint = std::make_unique<Joint>();
    joint->child = child;
    joint->parent = parent;
    joint->collideConnected = desc.collideConnected;
    joint->constraint = std::make_unique<btConeTwistConstraint>(
        *childBody->rigidBody, *parentBody->rigidBody, currentPose(*childBody).inverse() * frame,
        currentPose(*parentBody).inverse() * frame);
    joint->constraint->setLimit(glm::radians(desc.swingSpan1), glm::radians(desc.swingSpan2),
                                glm::radians(desc.twistSpan),
                                std::clamp(desc.softness, 0.0f, 1.0f));
    // Bullet takes a count below 1 as a request for the solver's global count, so 0 is raised to
    // 1.
    joint->constraint->setOverrideNumSolverIterations(std::max(1, desc.solverIterations));
    // Axes 0 to 2 are the linear ones; the swing and twist limits keep their own correction.
    for (int axis = 0; axis < 3; ++axis) {
        joint->constraint->setParam(BT_CONSTRAINT_ERP, kJointPivotErp, axis);
    }

    // The slot must be listed before updateContactInfo runs, since a body with joints is no longer
    // sweepable.
    childBody->joints.push_back(slot);
    parentBody->joints.push_back(slot);
    updateContactInfo(*childBody);
    updateContactInfo(*parentBody);
    joints_[slot].joint = std::move(joint);
    updateJointPresence(*joints_[slot].joint);
    ++liveJoints_;
    return JointId{slot, joints_[slot].generation};
}

// Can be called at any time: inWorld keeps a constraint from being added or removed twice.
// Bullet's flag disables collisions between the linked bodies, hence the negation.
void BulletPhysicsWorld::updateJointPresence(Joint& joint) {
    const Body* child = findBody(joint.child);
    const Body* parent = findBody(joint.parent);
    const bool wanted = child && parent && child->enabled && parent->enabled;
    if (wanted && !joint.inWorld) {
        world_->addConstraint(joint.constraint.get(), !joint.collideConnected);
    } else if (!wanted && joint.inWorld) {
        world_->removeConstraint(joint.constraint.get());
    }
    joint.inWorld = wanted;
}

void BulletPhysicsWorld::removeJoint(JointId id) {
    if (findJoint(id)) destroyJoint(id.index);
}

void BulletPhysicsWorld::destroyJoint(std::uint32_t slot) {
    Joint& joint = *joints_[slot].joint;
    // Bullet holds only a raw pointer, so the constraint leaves the world before reset frees it.
    if (joint.inWorld) world_->removeConstraint(joint.constraint.get());
    for (BodyId side : {joint.child, joint.parent}) {
        if (Body* body = findBody(side)) {
            // Erased first, so that a body losing its last joint can become sweepable again.
            std::erase(body->joints, slot);
            updateContactInfo(*body);
        }
    }
    joints_[slot].joint.reset();
    // Ids of the old joint stop matching once the slot is reused.
    joints_[slot].generation = nextGeneration(joints_[slot].generation);
    freeJointSlots_.push_back(slot);
    --liveJoints_;
}

}  // namespace sb::physics
