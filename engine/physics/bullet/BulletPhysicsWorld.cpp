#include "engine/physics/bullet/BulletPhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/BodyDescValidator.h"
#include "engine/physics/bullet/BulletConvert.h"
#include "engine/physics/bullet/BulletPhysics.h"

namespace sb::physics {
namespace {

const btVector3 kGravity(0.0f, -9.81f, 0.0f);  // m/s^2

// A manifold point this close (metres, negative = overlapping) counts as touching.
constexpr float kTouchDistance = 0.001f;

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

// Contacts mix the two materials by their average rather than Bullet's product, so a bouncy
// ball still bounces on a dead floor.
btScalar averageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * 0.5f;
}
btScalar averageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * 0.5f;
}

// Share of a joint's pivot drift corrected per step. With Bullet's 0.2 a five-bone chain
// dropped from horizontal gaps by about 5 cm at 50 Hz; 0.8 keeps it near 3 cm.
constexpr float kJointPivotErp = 0.8f;

std::uint32_t nextGeneration(std::uint32_t generation) {
    ++generation;
    return generation == 0 ? 1 : generation;
}

bool isFinite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Joint frame in world space: X along the twist axis, Z along the first swing axis (Bullet's
// cone-twist limits twist about X, swingSpan1 about Z and swingSpan2 about Y).
btTransform jointFrame(const JointDesc& desc) {
    const glm::vec3 x = glm::normalize(desc.twistAxis);
    glm::vec3 z = desc.swingAxis - x * glm::dot(desc.swingAxis, x);
    if (glm::length(z) < 1e-4f) {
        z = std::abs(x.y) < 0.9f ? glm::cross(x, glm::vec3(0.0f, 1.0f, 0.0f))
                                 : glm::cross(x, glm::vec3(1.0f, 0.0f, 0.0f));
    }
    z = glm::normalize(z);
    const glm::vec3 y = glm::cross(z, x);
    const btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
    return btTransform(basis, toBt(desc.anchor));
}

}  // namespace

std::unique_ptr<PhysicsWorld> createBulletPhysicsWorld() {
    return std::make_unique<BulletPhysicsWorld>();
}

BulletPhysicsWorld::BulletPhysicsWorld()
    : collisionConfig_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(collisionConfig_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<SpeedLimitedWorld>(dispatcher_.get(), broadphase_.get(),
                                                 solver_.get(), collisionConfig_.get())) {
    world_->setGravity(kGravity);
    pairFilter_.world = this;
    world_->getPairCache()->setOverlapFilterCallback(&pairFilter_);
    gCalculateCombinedFrictionCallback = averageFriction;
    gCalculateCombinedRestitutionCallback = averageRestitution;
}

BulletPhysicsWorld::~BulletPhysicsWorld() {
    // Bullet's world still walks its objects when it is destroyed: take them all out first.
    for (std::uint32_t slot = 0; slot < joints_.size(); ++slot) {
        if (joints_[slot].joint) destroyJoint(slot);
    }
    for (BodySlot& slot : bodies_) {
        if (slot.body && slot.body->enabled) removeFromWorld(*slot.body);
    }
}

BulletPhysicsWorld::Body* BulletPhysicsWorld::findBody(BodyId id) {
    if (id.index >= bodies_.size()) return nullptr;
    BodySlot& slot = bodies_[id.index];
    return slot.generation == id.generation ? slot.body.get() : nullptr;
}

const BulletPhysicsWorld::Body* BulletPhysicsWorld::findBody(BodyId id) const {
    return const_cast<BulletPhysicsWorld*>(this)->findBody(id);
}

BulletPhysicsWorld::Joint* BulletPhysicsWorld::findJoint(JointId id) {
    if (id.index >= joints_.size()) return nullptr;
    JointSlot& slot = joints_[id.index];
    return slot.generation == id.generation ? slot.joint.get() : nullptr;
}

const BulletPhysicsWorld::Joint* BulletPhysicsWorld::findJoint(JointId id) const {
    return const_cast<BulletPhysicsWorld*>(this)->findJoint(id);
}

void BulletPhysicsWorld::step(float dt) {
    events_.clear();
    if (!(dt > 0.0f)) return;
    // maxSubSteps 0 makes Bullet run exactly one step of dt, with no accumulator to drift.
    world_->stepSimulation(dt, 0, dt);
    collectContacts();
}

void BulletPhysicsWorld::updateContactInfo(const Body& body) {
    ContactInfo& info = contactInfo_[static_cast<std::size_t>(body.rigidBody->getUserIndex())];
    info.sequence = body.sequence;
    info.shape = body.shape.get();
    info.singleCollider = body.shape->isSingleCentred() ? body.shape->colliderForChild(0) : -1;
    info.dynamic = body.isDynamic();
}

void BulletPhysicsWorld::collectContacts() {
    tracker_.beginStep();
    const int manifoldCount = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifoldCount; ++i) {
        const btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(i);
        const int pointCount = manifold->getNumContacts();
        if (pointCount == 0) continue;
        const int slot0 = manifold->getBody0()->getUserIndex();
        const int slot1 = manifold->getBody1()->getUserIndex();
        if (slot0 < 0 || slot1 < 0) continue;
        const ContactInfo& info0 = contactInfo_[static_cast<std::size_t>(slot0)];
        const ContactInfo& info1 = contactInfo_[static_cast<std::size_t>(slot1)];
        if (!info0.shape || !info1.shape || (!info0.dynamic && !info1.dynamic)) continue;
        // Two plain shapes make one collider pair: the first touching point settles it.
        const bool onePair = info0.singleCollider >= 0 && info1.singleCollider >= 0;
        for (int p = 0; p < pointCount; ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            if (point.getDistance() > kTouchDistance) continue;
            const int collider0 = info0.singleCollider >= 0
                                      ? info0.singleCollider
                                      : info0.shape->colliderForChild(point.m_index0);
            const int collider1 = info1.singleCollider >= 0
                                      ? info1.singleCollider
                                      : info1.shape->colliderForChild(point.m_index1);
            tracker_.addTouch(info0.sequence, collider0, static_cast<std::uint32_t>(slot0),
                              info1.sequence, collider1, static_cast<std::uint32_t>(slot1));
            if (onePair) break;
        }
    }
    starts_.clear();
    tracker_.finishStep(starts_);
    for (const ContactTracker::Touch& touch : starts_) {
        const Body& a = *bodies_[touch.slotA].body;
        const Body& b = *bodies_[touch.slotB].body;
        ContactEvent event;
        event.a = {BodyId{touch.slotA, bodies_[touch.slotA].generation}, a.userData,
                   static_cast<int>(touch.keyA & 0xFFFF)};
        event.b = {BodyId{touch.slotB, bodies_[touch.slotB].generation}, b.userData,
                   static_cast<int>(touch.keyB & 0xFFFF)};
        events_.push_back(event);
    }
}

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
    info.m_startWorldTransform = makeTransform(desc.position, desc.rotation);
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

    if (body.isDynamic() && body.shape->isSingleCentred()) {
        // Sweep fast movers (bullets) so they can't skip through thin colliders in one step.
        // Bullet sweeps a sphere about the body origin, so only centred shapes qualify.
        const float extent = body.shape->smallestExtent();
        rb.setCcdMotionThreshold(extent * 0.5f);
        rb.setCcdSweptSphereRadius(extent * 0.8f);
    } else {
        rb.setCcdMotionThreshold(0.0f);
    }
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
}

void BulletPhysicsWorld::removeFromWorld(Body& body) {
    world_->removeRigidBody(body.rigidBody.get());
}

void BulletPhysicsWorld::refreshBody(Body& body) {
    if (body.enabled) removeFromWorld(body);
    body.shape->rebuild();
    applyBodyState(body);
    if (body.enabled) addToWorld(body);
}

void BulletPhysicsWorld::removeBody(BodyId id) {
    Body* body = findBody(id);
    if (!body) return;
    const std::vector<std::uint32_t> attached = body->joints;
    for (std::uint32_t joint : attached) destroyJoint(joint);
    if (body->enabled) removeFromWorld(*body);
    world_->setSpeedLimit(body->rigidBody.get(), 0.0f);
    if (!body->ignored.empty()) --bodiesIgnoring_;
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
    const btTransform transform = makeTransform(position, rotation);
    btRigidBody& rb = *body->rigidBody;
    if (body->kinematic) {
        body->motionState->setWorldTransform(transform);
        if (body->enabled) return;  // the next step carries it there
    }
    rb.setCenterOfMassTransform(transform);
    if (body->enabled) {
        world_->updateSingleAabb(&rb);
        if (body->isDynamic()) rb.activate(true);
    }
}

glm::vec3 BulletPhysicsWorld::position(BodyId id) const {
    const Body* body = findBody(id);
    if (!body) return glm::vec3(0.0f);
    if (body->kinematic) {
        btTransform transform;
        body->motionState->getWorldTransform(transform);
        return toGlm(transform.getOrigin());
    }
    return toGlm(body->rigidBody->getWorldTransform().getOrigin());
}

glm::quat BulletPhysicsWorld::rotation(BodyId id) const {
    const Body* body = findBody(id);
    if (!body) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    if (body->kinematic) {
        btTransform transform;
        body->motionState->getWorldTransform(transform);
        return toGlm(transform.getRotation());
    }
    return toGlm(body->rigidBody->getWorldTransform().getRotation());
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

bool BulletPhysicsWorld::PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0,
                                                             btBroadphaseProxy* p1) const {
    const bool collides = (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) != 0 &&
                          (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) != 0;
    if (!collides || world->bodiesIgnoring_ == 0) return collides;
    const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    return !world->ignoresPair(o0->getUserIndex(), o1->getUserIndex());
}

bool BulletPhysicsWorld::ignoresPair(int slot0, int slot1) const {
    if (slot0 < 0 || slot1 < 0) return false;
    // The flat flags settle the common case without touching the bodies.
    if (!contactInfo_[static_cast<std::size_t>(slot0)].ignoring &&
        !contactInfo_[static_cast<std::size_t>(slot1)].ignoring) {
        return false;
    }
    const auto lists = [this](int from, int to) {
        if (!contactInfo_[static_cast<std::size_t>(from)].ignoring) return false;
        const Body* body = bodies_[static_cast<std::size_t>(from)].body.get();
        if (!body) return false;
        const BodyId other{static_cast<std::uint32_t>(to),
                           bodies_[static_cast<std::size_t>(to)].generation};
        return std::find(body->ignored.begin(), body->ignored.end(), other) != body->ignored.end();
    };
    return lists(slot0, slot1) || lists(slot1, slot0);
}

void BulletPhysicsWorld::setIgnoreCollision(BodyId a, BodyId b, bool ignore) {
    Body* first = findBody(a);
    Body* second = findBody(b);
    if (!first || !second || first == second) return;
    auto it = std::find(first->ignored.begin(), first->ignored.end(), b);
    if (ignore == (it != first->ignored.end())) return;
    if (ignore) {
        if (first->ignored.empty()) ++bodiesIgnoring_;
        first->ignored.push_back(b);
        contactInfo_[a.index].ignoring = true;
        btBroadphaseProxy* p0 = first->rigidBody->getBroadphaseHandle();
        btBroadphaseProxy* p1 = second->rigidBody->getBroadphaseHandle();
        if (first->enabled && second->enabled && p0 && p1) {
            world_->getPairCache()->removeOverlappingPair(p0, p1, dispatcher_.get());
        }
    } else {
        first->ignored.erase(it);
        if (first->ignored.empty()) {
            --bodiesIgnoring_;
            contactInfo_[a.index].ignoring = false;
        }
        // The broadphase only finds pairs as bodies start overlapping: re-enter to find this one.
        if (first->enabled) {
            removeFromWorld(*first);
            addToWorld(*first);
        }
    }
}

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

    const auto currentPose = [](const Body& body) {
        btTransform transform = body.rigidBody->getWorldTransform();
        if (body.kinematic) body.motionState->getWorldTransform(transform);
        return transform;
    };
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
    joint->constraint->setOverrideNumSolverIterations(std::max(1, desc.solverIterations));
    for (int axis = 0; axis < 3; ++axis) {
        joint->constraint->setParam(BT_CONSTRAINT_ERP, kJointPivotErp, axis);
    }

    childBody->joints.push_back(slot);
    parentBody->joints.push_back(slot);
    joints_[slot].joint = std::move(joint);
    updateJointPresence(*joints_[slot].joint);
    ++liveJoints_;
    return JointId{slot, joints_[slot].generation};
}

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
    if (joint.inWorld) world_->removeConstraint(joint.constraint.get());
    for (BodyId side : {joint.child, joint.parent}) {
        if (Body* body = findBody(side)) {
            std::erase(body->joints, slot);
        }
    }
    joints_[slot].joint.reset();
    joints_[slot].generation = nextGeneration(joints_[slot].generation);
    freeJointSlots_.push_back(slot);
    --liveJoints_;
}

}  // namespace sb::physics
