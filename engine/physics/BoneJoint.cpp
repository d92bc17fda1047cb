/*
 * Keeps one joint in the scene's physics world in line with this object's body and the body of
 * connectedBody. The component callbacks all lead to join() or release(). join() can be called
 * repeatedly: it does nothing while either body is missing or a valid joint already links the same
 * two. child_ and parent_ hold the ids joint_ was made for, so a rebuilt body shows up as a
 * mismatch.
 */
#include "engine/physics/BoneJoint.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsService.h"
#include "engine/physics/Rigidbody.h"

namespace sb {

void BoneJoint::describe(TypeBuilder<BoneJoint>& t) {
    t.field("connectedBody", &BoneJoint::connectedBody)
        .field("swingLimit", &BoneJoint::swingLimit)
        .field("twistLimit", &BoneJoint::twistLimit)
        .field("anchor", &BoneJoint::anchor)
        .field("axis", &BoneJoint::axis)
        .field("swingAxis", &BoneJoint::swingAxis);
    t.property("joined", [](const BoneJoint& j) { return j.isJoined(); });
}

bool BoneJoint::isJoined() const {
    PhysicsService* s = scene().service<PhysicsService>();
    return s && s->world().isValid(joint_);
}

void BoneJoint::onStart() {
    started_ = true;
    join();
}

void BoneJoint::onEnable() {
    // Before onStart() has run, joining is left to it.
    if (started_) join();
}

void BoneJoint::onDisable() {
    release();
}

void BoneJoint::onDestroy() {
    release();
}

void BoneJoint::onPhysicsStep() {
    // The world drops a joint with either of its bodies; a rebuilt body gets it back here.
    PhysicsService* s = scene().service<PhysicsService>();
    if (!s || !connectedBody) return;
    physics::PhysicsWorld& world = s->world();
    if (world.isValid(joint_) && world.isValid(child_) && world.isValid(parent_)) return;
    join();
}

void BoneJoint::join() {
    PhysicsService* s = scene().service<PhysicsService>();
    Rigidbody* parent = connectedBody.get();
    if (!s || !parent) return;
    physics::PhysicsWorld& world = s->world();
    // bodyOf() applies pending changes and may rebuild a body, so ids are compared only after both
    // calls.
    const physics::BodyId child = s->bodyOf(gameObject());
    const physics::BodyId parentBody = s->bodyOf(parent->gameObject());
    if (child.isNull() || parentBody.isNull()) return;
    if (world.isValid(joint_) && child == child_ && parentBody == parent_) return;
    release();

    const Transform& t = transform();
    physics::JointDesc desc;
    desc.anchor = t.transformPoint(anchor);
    desc.twistAxis = t.rotation() * axis;
    desc.swingAxis = t.rotation() * swingAxis;
    // Equal spans about both swing axes make a round cone: 45 allows the same tilt sideways as
    // forwards.
    desc.swingSpan1 = swingLimit;
    desc.swingSpan2 = swingLimit;
    desc.twistSpan = twistLimit;
    joint_ = world.addJoint(child, parentBody, desc);
    // A refusal lasts until connectedBody is set again, as onPhysicsStep() returns early without
    // it; a missing body is simply tried again next step.
    if (joint_.isNull()) {
        logError("BoneJoint on '" + gameObject().name() + "': " + world.lastError());
        // Do not retry every step with the same bodies.
        connectedBody.reset();
        return;
    }
    child_ = child;
    parent_ = parentBody;
}

void BoneJoint::release() {
    if (joint_.isNull()) return;
    if (PhysicsService* s = scene().service<PhysicsService>()) s->world().removeJoint(joint_);
    joint_ = {};
}

}  // namespace sb
