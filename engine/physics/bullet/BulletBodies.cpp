// Bodies of the Bullet world: adding, rebuilding, moving and removing them, and their state.
#include <algorithm>
#include <cmath>

#include "engine/physics/BodyDescValidator.h"
#include "engine/physics/bullet/BulletConvert.h"
#include "engine/physics/bullet/BulletPhysicsWorld.h"
#include "engine/physics/bullet/BulletWorldShared.h"

namespace sb::physics {
namespace {

// Drag is given the way a game designer tunes it (v *= 1 / (1 + drag * dt) per step); Bullet
// damps by v *= (1 - damping)^dt. The two agree exactly at the engine's 0.02 s step.
constexpr float kReferenceStep = 0.02f;  // seconds

float dragToDamping(float drag) {
    const float perSecondKeep = std::pow(1.0f + drag * kReferenceStep, -1.0f / kReferenceStep);
    return std::clamp(1.0f - perSecondKeep, 0.0f, 1.0f);
}

// Bullet slows bodies below these speeds to sleep after 2 s; its defaults (0.8 m/s) would put a
// slowly rolling ball to sleep mid-roll.
constexpr float kSleepLinearSpeed = 0.05f;   // m/s
constexpr float kSleepAngularSpeed = 0.05f;  // rad/s

}  // namespace

BodyId BulletPhysicsWorld::addBody(const BodyDesc& desc) {
    std::string error = validateBodyDesc(desc);
    if (!error.empty()) {
        lastError_ = std::move(error);
        return {};
    }
    std::uint32_t slot = 0;
    if (!freeBodySlots_.empty()) {
        slot = freeBodySlots_.back();
        freeBodySlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(bodies_.size());
        bodies_.emplace_back();
        contactInfo_.emplace_back();
    }

    auto body = std::make_unique<Body>();
    body->name = desc.name;
    body->sequence = nextSequence_++;
    body->userData = desc.userData;
    body->mass = desc.mass;
    body->kinematic = desc.isKinematic;
    body->useGravity = desc.useGravity;
    body->shape = std::make_unique<BulletBodyShape>(desc.colliders, desc.scale);

    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, body->shape->shape());
    info.m_startWorldTransform =
        toBulletFrame(makeTransform(desc.position, desc.rotation), body->shape->frameShift());
    info.m_friction = desc.friction;
    info.m_restitution = desc.restitution;
    info.m_linearDamping = dragToDamping(desc.drag);
    info.m_angularDamping = dragToDamping(desc.angularDrag);
    info.m_linearSleepingThreshold = kSleepLinearSpeed;
    info.m_angularSleepingThreshold = kSleepAngularSpeed;
    body->rigidBody = std::make_unique<btRigidBody>(info);
    btRigidBody& rb = *body->rigidBody;
    rb.setUserIndex(static_cast<int>(slot));
    rb.setAngularFactor(btVector3(desc.freezeRotationX ? 0.0f : 1.0f,
                                  desc.freezeRotationY ? 0.0f : 1.0f,
                                  desc.freezeRotationZ ? 0.0f : 1.0f));
    rb.setLinearFactor(btVector3(desc.freezePositionX ? 0.0f : 1.0f,
                                 desc.freezePositionY ? 0.0f : 1.0f,
                                 desc.freezePositionZ ? 0.0f : 1.0f));
    body->neverSleep = desc.neverSleep;
    if (desc.maxSpeed > 0.0f) world_->setSpeedLimit(&rb, desc.maxSpeed);

    applyBodyState(*body);
    addToWorld(*body);
    bodies_[slot].body = std::move(body);
    ++liveBodies_;
    return BodyId{slot, bodies_[slot].generation};
}

void BulletPhysicsWorld::applyBodyState(Body& body) {
    btRigidBody& rb = *body.rigidBody;
    rb.setCollisionShape(body.shape->shape());
    const float mass = body.isDynamic() ? body.mass : 0.0f;
    rb.setMassProps(mass, body.shape->localInertia(mass));  // also sets/clears the static flag
    int flags = rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (body.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rb.setCollisionFlags(flags);
    rb.updateInertiaTensor();

    applyGravity(body);

    if (body.kinematic) {
        // Bullet reads a kinematic body's pose from its motion state each step and derives
        // its velocity from the move, so contacts with it push correctly.
        if (!body.motionState) body.motionState = std::make_unique<btDefaultMotionState>();
        if (rb.getMotionState() != body.motionState.get()) {
            body.motionState->setWorldTransform(rb.getWorldTransform());
            rb.setMotionState(body.motionState.get());
        }
        rb.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // Without a motion state Bullet does not interpolate poses we would never read.
        rb.setMotionState(nullptr);
        rb.forceActivationState(body.neverSleep ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    }

    // Bullet's own swept collision stays off: its predictive contacts turn a fast body aside
    // before it touches, so the hit is never reported. sweepFastBodies() does the sweeping.
    rb.setCcdMotionThreshold(0.0f);
    rb.setUserIndex2(-1);
    rebuildTriggers(body);
    updateContactInfo(body);
}

void BulletPhysicsWorld::applyGravity(Body& body) {
    btRigidBody& rb = *body.rigidBody;
    if (body.isDynamic() && body.useGravity) {
        rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(kGravity);
    } else {
        // Without the flag the world would overwrite the body's gravity when it is added.
        rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(btVector3(0.0f, 0.0f, 0.0f));
    }
}

void BulletPhysicsWorld::addToWorld(Body& body) {
    ++sceneryVersion_;
    int group = btBroadphaseProxy::DefaultFilter;
    int mask = btBroadphaseProxy::AllFilter;
    if (!body.isDynamic()) {
        // Static and kinematic bodies share one group that ignores itself.
        group = btBroadphaseProxy::StaticFilter;
        mask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
    }
    if (!body.shape->hasSolid()) {
        group = 0;
        mask = 0;
    }
    world_->addRigidBody(body.rigidBody.get(), group, mask);
    if (body.triggers.empty()) return;
    placeTriggers(body);
    for (TriggerPart& part : body.triggers) {
        world_->addCollisionObject(part.object.get(), btBroadphaseProxy::SensorTrigger,
                                   btBroadphaseProxy::AllFilter);
    }
}

void BulletPhysicsWorld::removeFromWorld(Body& body) {
    ++sceneryVersion_;
    for (TriggerPart& part : body.triggers) world_->removeCollisionObject(part.object.get());
    world_->removeRigidBody(body.rigidBody.get());
}

void BulletPhysicsWorld::refreshBody(Body& body) {
    if (body.enabled) removeFromWorld(body);
    const btVector3 oldShift = body.shape->frameShift();
    body.shape->rebuild();
    const btVector3 newShift = body.shape->frameShift();
    if (newShift != oldShift) keepGamePose(body, oldShift, newShift);
    applyBodyState(body);
    if (body.enabled) addToWorld(body);
}

void BulletPhysicsWorld::keepGamePose(Body& body, const btVector3& oldShift,
                                      const btVector3& newShift) {
    btRigidBody& rb = *body.rigidBody;
    rb.setCenterOfMassTransform(
        toBulletFrame(toGameFrame(rb.getWorldTransform(), oldShift), newShift));
    if (body.motionState) {
        btTransform pose;
        body.motionState->getWorldTransform(pose);
        body.motionState->setWorldTransform(toBulletFrame(toGameFrame(pose, oldShift), newShift));
    }
    // Joint frames are held in the body's Bullet frame: move them with it.
    const btTransform oldToNew(btQuaternion::getIdentity(), oldShift - newShift);
    for (std::uint32_t slot : body.joints) {
        btConeTwistConstraint& c = *joints_[slot].joint->constraint;
        btTransform frameA = c.getFrameOffsetA();
        btTransform frameB = c.getFrameOffsetB();
        if (&c.getRigidBodyA() == &rb) frameA = oldToNew * frameA;
        if (&c.getRigidBodyB() == &rb) frameB = oldToNew * frameB;
        c.setFrames(frameA, frameB);
    }
}

void BulletPhysicsWorld::removeBody(BodyId id) {
    Body* body = findBody(id);
    if (!body) return;
    const std::vector<std::uint32_t> attached = body->joints;
    for (std::uint32_t joint : attached) destroyJoint(joint);
    if (body->enabled) removeFromWorld(*body);
    world_->setSpeedLimit(body->rigidBody.get(), 0.0f);
    if (!body->ignored.empty()) --bodiesIgnoring_;
    if (!body->triggers.empty()) --bodiesWithTriggers_;
    BodySlot& slot = bodies_[id.index];
    slot.body.reset();
    contactInfo_[id.index] = ContactInfo{};
    slot.generation = nextGeneration(slot.generation);
    freeBodySlots_.push_back(id.index);
    --liveBodies_;
}

void BulletPhysicsWorld::setBodyEnabled(BodyId id, bool enabled) {
    Body* body = findBody(id);
    if (!body || body->enabled == enabled) return;
    body->enabled = enabled;
    if (enabled) {
        addToWorld(*body);
        if (!body->kinematic) body->rigidBody->activate(true);
    }
    // Joints go before their body leaves and come back after it returns.
    for (std::uint32_t joint : body->joints) updateJointPresence(*joints_[joint].joint);
    if (!enabled) removeFromWorld(*body);
}

bool BulletPhysicsWorld::isBodyEnabled(BodyId id) const {
    const Body* body = findBody(id);
    return body && body->enabled;
}

void BulletPhysicsWorld::setTransform(BodyId id, glm::vec3 position, glm::quat rotation) {
    Body* body = findBody(id);
    if (!body || !isFinite(position)) return;
    const btTransform transform =
        toBulletFrame(makeTransform(position, rotation), body->shape->frameShift());
    btRigidBody& rb = *body->rigidBody;
    if (body->kinematic) {
        body->motionState->setWorldTransform(transform);
        if (body->enabled) return;  // the next step carries it there
    }
    if (!body->isDynamic()) ++sceneryVersion_;
    rb.setCenterOfMassTransform(transform);
    if (body->enabled) {
        world_->updateSingleAabb(&rb);
        if (body->isDynamic()) rb.activate(true);
    }
}

glm::vec3 BulletPhysicsWorld::position(BodyId id) const {
    const Body* body = findBody(id);
    if (!body) return glm::vec3(0.0f);
    return toGlm(toGameFrame(currentPose(*body), body->shape->frameShift()).getOrigin());
}

glm::quat BulletPhysicsWorld::rotation(BodyId id) const {
    const Body* body = findBody(id);
    if (!body) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return toGlm(currentPose(*body).getRotation());
}

glm::vec3 BulletPhysicsWorld::linearVelocity(BodyId id) const {
    const Body* body = findBody(id);
    return body ? toGlm(body->rigidBody->getLinearVelocity()) : glm::vec3(0.0f);
}

void BulletPhysicsWorld::setLinearVelocity(BodyId id, glm::vec3 velocity) {
    Body* body = findBody(id);
    if (!body || !body->isDynamic() || !isFinite(velocity)) return;
    body->rigidBody->activate(true);
    body->rigidBody->setLinearVelocity(toBt(velocity));
}

glm::vec3 BulletPhysicsWorld::angularVelocity(BodyId id) const {
    const Body* body = findBody(id);
    return body ? toGlm(body->rigidBody->getAngularVelocity()) : glm::vec3(0.0f);
}

void BulletPhysicsWorld::addForce(BodyId id, glm::vec3 force) {
    Body* body = findBody(id);
    if (!body || !body->isDynamic() || !body->enabled || !isFinite(force)) return;
    // A sleeping body ignores forces; Bullet clears the force after the step.
    body->rigidBody->activate(true);
    body->rigidBody->applyCentralForce(toBt(force));
}

void BulletPhysicsWorld::setKinematic(BodyId id, bool kinematic) {
    Body* body = findBody(id);
    if (!body || body->kinematic == kinematic) return;
    ++sceneryVersion_;
    btRigidBody& rb = *body->rigidBody;
    if (body->kinematic) {
        // Leaving kinematic: the body starts from the pose code last gave it.
        btTransform transform;
        body->motionState->getWorldTransform(transform);
        rb.setCenterOfMassTransform(transform);
    }
    body->kinematic = kinematic;
    rb.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
    rb.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    refreshBody(*body);
}

bool BulletPhysicsWorld::isKinematic(BodyId id) const {
    const Body* body = findBody(id);
    return body && body->kinematic;
}

void BulletPhysicsWorld::setUseGravity(BodyId id, bool useGravity) {
    Body* body = findBody(id);
    if (!body || body->useGravity == useGravity) return;
    body->useGravity = useGravity;
    applyGravity(*body);
    if (body->isDynamic() && body->enabled) body->rigidBody->activate(true);
}

void BulletPhysicsWorld::setColliderTrigger(BodyId id, int colliderIndex, bool isTrigger) {
    Body* body = findBody(id);
    if (!body || colliderIndex < 0 || colliderIndex >= body->shape->colliderCount()) return;
    if (body->shape->isTrigger(colliderIndex) == isTrigger) return;
    body->shape->setTrigger(colliderIndex, isTrigger);
    // Taking the body out and back drops its cached contacts, so nothing keeps pushing on a
    // collider that just stopped being solid.
    refreshBody(*body);
}

bool BulletPhysicsWorld::isColliderTrigger(BodyId id, int colliderIndex) const {
    const Body* body = findBody(id);
    if (!body || colliderIndex < 0 || colliderIndex >= body->shape->colliderCount()) return false;
    return body->shape->isTrigger(colliderIndex);
}

std::uint64_t BulletPhysicsWorld::userData(BodyId id) const {
    const Body* body = findBody(id);
    return body ? body->userData : 0;
}

}  // namespace sb::physics
