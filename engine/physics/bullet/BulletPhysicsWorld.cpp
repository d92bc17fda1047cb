#include "engine/physics/bullet/BulletPhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/physics/BodyDescValidator.h"
#include "engine/physics/bullet/BulletConvert.h"
#include "engine/physics/bullet/BulletPhysics.h"

namespace sb::physics {
namespace {

const btVector3 kGravity(0.0f, -9.81f, 0.0f);  // m/s^2

// A manifold point this close (metres, negative = overlapping) counts as touching.
constexpr float kTouchDistance = 0.001f;

// A body that moves more than this share of its smallest half size in one step is swept
// along its path; slower ones meet what they touch through the discrete collision.
constexpr float kSweepShare = 0.25f;

// The sweep's hit must come at the body against its motion; a graze along a surface it
// already rests on (the dot of normal and direction near 0) is not a new hit.
constexpr float kApproachCosine = -0.02f;

// A swept body is put back this far into what it hit (metres), past the sweep's tolerance of
// about 1 mm: two spheres only collide once they overlap, and one left just short would never be
// answered by the next step's collision; it would fly on and be put back again, step after step.
constexpr float kSweepSink = 0.004f;

// A hit this early in the sweep (share of the travel) is where the body already was.
constexpr float kSweepStartFraction = 1e-4f;

// A point still apart that the solver had to push on is a touch within this step: the bodies
// would have met before its end (a fast shot stopped at a surface).
bool isTouching(const btManifoldPoint& point) {
    return point.getDistance() <= kTouchDistance || point.getAppliedImpulse() > 0.0f;
}

// Floors and tops: contact normals within 45 degrees of up are not pushed out of.
const float kFloorCosine = std::sqrt(0.5f);
constexpr int kPushOutRounds = 8;
constexpr float kPushOutSlop = 1e-4f;  // metres of overlap left alone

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

// A body's pose in Bullet from its pose in the game, and back: Bullet's frame sits at the
// single collider's centre (see BulletBodyShape::frameShift), with the same axes.
btTransform toBulletFrame(const btTransform& game, const btVector3& shift) {
    if (shift.isZero()) return game;
    return btTransform(game.getBasis(), game.getOrigin() + game.getBasis() * shift);
}
btTransform toGameFrame(const btTransform& bullet, const btVector3& shift) {
    if (shift.isZero()) return bullet;
    return btTransform(bullet.getBasis(), bullet.getOrigin() - bullet.getBasis() * shift);
}

// Collects what a fast body's sweep meets: the first solid collider against its motion, and
// every trigger on the way.
struct SweepCallback final : btCollisionWorld::ConvexResultCallback {
    struct TriggerHit {
        int slot;
        int collider;
        btScalar fraction;
    };
    int self = -1;
    const btCollisionObject* selfObject = nullptr;
    btVector3 direction{0.0f, 0.0f, 0.0f};  // unit motion of the swept body
    std::function<bool(int, int)> ignores;
    // The body already touches this object in this step's collision.
    std::function<bool(const btCollisionObject*)> touching;
    const btCollisionObject* solid = nullptr;
    btVector3 solidNormal{0.0f, 0.0f, 0.0f};  // from the solid toward the swept body
    int solidChild = 0;
    std::vector<TriggerHit>* triggers = nullptr;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ConvexResultCallback::needsCollision(proxy)) return false;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const int slot = object->getUserIndex();
        // checkCollideWith: bones never meet the bones they are jointed to.
        return slot >= 0 && slot != self && selfObject->checkCollideWith(object) &&
               !ignores(self, slot);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                             bool normalInWorldSpace) override {
        const btCollisionObject* object = result.m_hitCollisionObject;
        if (object->getUserIndex2() >= 0) {
            triggers->push_back(
                {object->getUserIndex(), object->getUserIndex2(), result.m_hitFraction});
            return m_closestHitFraction;
        }
        const btVector3 normal =
            normalInWorldSpace ? result.m_hitNormalLocal
                               : object->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        if (normal.dot(direction) > kApproachCosine) return m_closestHitFraction;
        if (result.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        // Already in contact where it started (shots piled up in a crowd, one pushed out of
        // another): the collision that just ran answers that pair, and putting the body back
        // would undo the push that separates them, every step.
        if (result.m_hitFraction <= kSweepStartFraction && touching(object)) {
            return m_closestHitFraction;
        }
        m_closestHitFraction = result.m_hitFraction;
        solid = object;
        solidNormal = normal;
        solidChild = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : 0;
        return m_closestHitFraction;
    }
};

// The deepest overlap of a probe with static solid scenery, as a push in the plane square
// to `up`.
struct PushOutCallback final : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe = nullptr;
    btVector3 up{0.0f, 1.0f, 0.0f};
    btVector3 push{0.0f, 0.0f, 0.0f};
    btScalar deepest = 0.0f;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ContactResultCallback::needsCollision(proxy)) return false;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // Static rigid bodies only: not kinematic ones, not dynamic ones, not triggers.
        return object->getUserIndex() >= 0 && object->getUserIndex2() < 0 &&
               object->isStaticObject() && !object->isKinematicObject();
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int,
                             int, const btCollisionObjectWrapper*, int, int) override {
        const btScalar depth = -point.getDistance();
        if (depth <= kPushOutSlop) return 0.0f;
        // The normal points from body 1 to body 0: the probe's way out when it is body 0.
        btVector3 normal = point.m_normalWorldOnB;
        if (wrap0->getCollisionObject() != probe) normal = -normal;
        const btScalar along = normal.dot(up);
        if (std::abs(along) > kFloorCosine) return 0.0f;
        const btVector3 flat = normal - up * along;
        const btScalar flatLength = flat.length();
        if (flatLength < 1e-6f) return 0.0f;
        const btScalar needed = depth / flatLength;
        if (needed <= deepest) return 0.0f;
        deepest = needed;
        push = flat / flatLength * needed;
        return 0.0f;
    }
};

}  // namespace

std::unique_ptr<PhysicsWorld> createBulletPhysicsWorld() {
    return std::make_unique<BulletPhysicsWorld>();
}

namespace {
// Bullet's pools hold 4096 contact manifolds and collision algorithms by default (megabytes
// written at each scene load); a scene needs far fewer at once, and beyond the pool Bullet
// allocates each one by itself.
btDefaultCollisionConstructionInfo poolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
}
}  // namespace

BulletPhysicsWorld::BulletPhysicsWorld()
    : collisionConfig_(std::make_unique<btDefaultCollisionConfiguration>(poolSizes())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(collisionConfig_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<SpeedLimitedWorld>(dispatcher_.get(), broadphase_.get(),
                                                 solver_.get(), collisionConfig_.get())) {
    world_->setGravity(kGravity);
    // Only moving bodies need their bounds refreshed each step: static and sleeping ones keep
    // theirs, and setTransform refreshes a body that code moves.
    world_->setForceUpdateAllAabbs(false);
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
    if (bodiesWithTriggers_ > 0) {
        for (BodySlot& slot : bodies_) {
            if (slot.body && slot.body->enabled && !slot.body->triggers.empty()) {
                placeTriggers(*slot.body);
            }
        }
    }
    recordSweepStarts();
    // maxSubSteps 0 makes Bullet run exactly one step of dt, with no accumulator to drift.
    world_->stepSimulation(dt, 0, dt);
    tracker_.beginStep();
    sweepFastBodies();
    collectContacts();
}

btTransform BulletPhysicsWorld::currentPose(const Body& body) const {
    btTransform transform = body.rigidBody->getWorldTransform();
    // A kinematic body's next pose waits in its motion state; the step carries it there.
    if (body.kinematic) body.motionState->getWorldTransform(transform);
    return transform;
}

void BulletPhysicsWorld::placeTriggers(Body& body) {
    const btTransform pose = toGameFrame(currentPose(body), body.shape->frameShift());
    for (TriggerPart& part : body.triggers) {
        part.object->setWorldTransform(pose * body.shape->colliderOffset(part.collider));
    }
}

void BulletPhysicsWorld::rebuildTriggers(Body& body) {
    if (!body.triggers.empty()) --bodiesWithTriggers_;
    body.triggers.clear();
    const int slot = body.rigidBody->getUserIndex();
    for (int i = 0; i < body.shape->colliderCount(); ++i) {
        if (!body.shape->isTrigger(i)) continue;
        TriggerPart part;
        part.collider = i;
        part.object = std::make_unique<btCollisionObject>();
        part.object->setCollisionShape(body.shape->colliderShape(i));
        part.object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
        part.object->forceActivationState(DISABLE_DEACTIVATION);
        part.object->setUserIndex(slot);
        part.object->setUserIndex2(i);
        body.triggers.push_back(std::move(part));
    }
    if (!body.triggers.empty()) ++bodiesWithTriggers_;
}

void BulletPhysicsWorld::updateContactInfo(const Body& body) {
    ContactInfo& info = contactInfo_[static_cast<std::size_t>(body.rigidBody->getUserIndex())];
    info.sequence = body.sequence;
    info.shape = body.shape.get();
    info.singleCollider = body.shape->isSingle() ? body.shape->colliderForChild(0) : -1;
    info.dynamic = body.isDynamic();
}

bool BulletPhysicsWorld::touchesNow(const btCollisionObject& a, const btCollisionObject& b) {
    // Bullet's pair lookup takes non-const proxies; it changes nothing.
    auto* pa = const_cast<btBroadphaseProxy*>(a.getBroadphaseHandle());
    auto* pb = const_cast<btBroadphaseProxy*>(b.getBroadphaseHandle());
    if (!pa || !pb) return false;
    const btBroadphasePair* pair = world_->getPairCache()->findPair(pa, pb);
    if (!pair || !pair->m_algorithm) return false;
    btManifoldArray manifolds;
    pair->m_algorithm->getAllContactManifolds(manifolds);
    for (int i = 0; i < manifolds.size(); ++i) {
        for (int p = 0; p < manifolds[i]->getNumContacts(); ++p) {
            if (isTouching(manifolds[i]->getContactPoint(p))) return true;
        }
    }
    return false;
}

void BulletPhysicsWorld::collectContacts() {
    const int manifoldCount = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifoldCount; ++i) {
        const btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(i);
        const int pointCount = manifold->getNumContacts();
        if (pointCount == 0) continue;
        const btCollisionObject* object0 = manifold->getBody0();
        const btCollisionObject* object1 = manifold->getBody1();
        const int slot0 = object0->getUserIndex();
        const int slot1 = object1->getUserIndex();
        if (slot0 < 0 || slot1 < 0) continue;
        const ContactInfo& info0 = contactInfo_[static_cast<std::size_t>(slot0)];
        const ContactInfo& info1 = contactInfo_[static_cast<std::size_t>(slot1)];
        if (!info0.shape || !info1.shape) continue;
        // A trigger object names its collider itself (user index 2); it reports whatever
        // bodies it meets, where two solids report only with a dynamic body among them.
        const int trigger0 = object0->getUserIndex2();
        const int trigger1 = object1->getUserIndex2();
        if (trigger0 < 0 && trigger1 < 0 && !info0.dynamic && !info1.dynamic) continue;
        const int single0 = trigger0 >= 0 ? trigger0 : info0.singleCollider;
        const int single1 = trigger1 >= 0 ? trigger1 : info1.singleCollider;
        // Two plain shapes make one collider pair: the first touching point settles it.
        const bool onePair = single0 >= 0 && single1 >= 0;
        for (int p = 0; p < pointCount; ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            if (!isTouching(point)) continue;
            const int collider0 =
                single0 >= 0 ? single0 : info0.shape->colliderForChild(point.m_index0);
            const int collider1 =
                single1 >= 0 ? single1 : info1.shape->colliderForChild(point.m_index1);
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
        const int colliderA = static_cast<int>(touch.keyA & 0xFFFF);
        const int colliderB = static_cast<int>(touch.keyB & 0xFFFF);
        ContactEvent event;
        event.a = {BodyId{touch.slotA, bodies_[touch.slotA].generation}, a.userData, colliderA,
                   a.shape->isTrigger(colliderA)};
        event.b = {BodyId{touch.slotB, bodies_[touch.slotB].generation}, b.userData, colliderB,
                   b.shape->isTrigger(colliderB)};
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
    if (!collides) return false;
    const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    // A trigger never meets its own body's colliders.
    if (o0->getUserIndex() == o1->getUserIndex()) return false;
    if (world->bodiesIgnoring_ == 0) return true;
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

void BulletPhysicsWorld::recordSweepStarts() {
    sweepStarts_.clear();
    for (std::uint32_t slot = 0; slot < bodies_.size(); ++slot) {
        const Body* body = bodies_[slot].body.get();
        // Jointed bodies (bones) are held by their joints; putting one back would tear them.
        if (!body || !body->enabled || !body->isDynamic() || !body->shape->isSingleCentred() ||
            !body->joints.empty()) {
            continue;
        }
        const btRigidBody& rb = *body->rigidBody;
        if (!rb.isActive()) continue;
        sweepStarts_.push_back({slot, rb.getWorldTransform().getOrigin()});
    }
}

void BulletPhysicsWorld::sweepFastBodies() {
    bool aabbsFresh = false;
    std::vector<SweepCallback::TriggerHit> triggerHits;
    for (const SweepStart& start : sweepStarts_) {
        Body* body = bodies_[start.slot].body.get();
        if (!body) continue;
        btRigidBody& rb = *body->rigidBody;
        const btTransform end = rb.getWorldTransform();
        const btVector3 travel = end.getOrigin() - start.origin;
        const btScalar distance = travel.length();
        if (distance <= body->shape->smallestExtent() * kSweepShare) continue;
        if (!aabbsFresh) {
            // The sweep tests the bodies where this step left them.
            world_->updateAabbs();
            aabbsFresh = true;
        }
        SweepCallback callback;
        callback.self = static_cast<int>(start.slot);
        callback.selfObject = &rb;
        callback.direction = travel / distance;
        callback.ignores = [this](int a, int b) { return ignoresPair(a, b); };
        callback.touching = [this, &rb](const btCollisionObject* other) {
            return touchesNow(rb, *other);
        };
        callback.triggers = &triggerHits;
        callback.m_collisionFilterGroup = rb.getBroadphaseHandle()->m_collisionFilterGroup;
        callback.m_collisionFilterMask = rb.getBroadphaseHandle()->m_collisionFilterMask;
        triggerHits.clear();
        const btTransform from(end.getBasis(), start.origin);
        world_->convexSweepTest(static_cast<const btConvexShape*>(body->shape->shape()), from, end,
                                callback, 0.0f);

        const ContactInfo& self = contactInfo_[start.slot];
        const btScalar reach = callback.solid ? callback.m_closestHitFraction : 1.0f;
        for (const SweepCallback::TriggerHit& hit : triggerHits) {
            if (hit.fraction > reach) continue;
            const ContactInfo& other = contactInfo_[static_cast<std::size_t>(hit.slot)];
            tracker_.addTouch(self.sequence, self.singleCollider, start.slot, other.sequence,
                              hit.collider, static_cast<std::uint32_t>(hit.slot));
        }
        if (!callback.solid) continue;
        const int otherSlot = callback.solid->getUserIndex();
        const ContactInfo& other = contactInfo_[static_cast<std::size_t>(otherSlot)];
        const int otherCollider = other.singleCollider >= 0
                                      ? other.singleCollider
                                      : other.shape->colliderForChild(callback.solidChild);
        tracker_.addTouch(self.sequence, self.singleCollider, start.slot, other.sequence,
                          otherCollider, static_cast<std::uint32_t>(otherSlot));
        // Back to where it touched, velocity kept: the next step's collision answers the hit.
        btTransform touch = end;
        touch.setOrigin(start.origin + travel * callback.m_closestHitFraction -
                        callback.solidNormal * kSweepSink);
        rb.setCenterOfMassTransform(touch);
    }
}

glm::vec3 BulletPhysicsWorld::staticPushOut(const ColliderDesc& collider, glm::vec3 scale,
                                            glm::vec3 position, glm::quat rotation, glm::vec3 up) {
    if (!isFinite(position) || !isFinite(scale) || !isFinite(up) || glm::length(up) < 1e-6f) {
        return glm::vec3(0.0f);
    }
    ColliderDesc solid = collider;
    solid.isTrigger = false;
    BodyDesc probeDesc;
    probeDesc.name = "push-out probe";
    probeDesc.scale = scale;
    probeDesc.colliders = {solid};
    if (!validateBodyDesc(probeDesc).empty()) return glm::vec3(0.0f);
    BulletBodyShape shape(probeDesc.colliders, scale);
    btCollisionObject probe;
    probe.setCollisionShape(shape.shape());
    const btVector3 shift = shape.frameShift();
    const btVector3 upAxis = toBt(glm::normalize(up));
    btVector3 total(0.0f, 0.0f, 0.0f);
    for (int round = 0; round < kPushOutRounds; ++round) {
        probe.setWorldTransform(
            toBulletFrame(makeTransform(position + toGlm(total), rotation), shift));
        PushOutCallback callback;
        callback.probe = &probe;
        callback.up = upAxis;
        world_->contactTest(&probe, callback);
        if (callback.deepest <= 0.0f) break;
        total += callback.push;
    }
    return toGlm(total);
}

}  // namespace sb::physics
