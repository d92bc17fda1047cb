// The world itself: its parts, the step, triggers and contacts, and which pairs meet.
#include "engine/physics/bullet/BulletPhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include <algorithm>

#include "engine/physics/bullet/BulletConvert.h"
#include "engine/physics/bullet/BulletPhysics.h"
#include "engine/physics/bullet/BulletWorldShared.h"

namespace sb::physics {
namespace {

// A manifold point this close (metres, negative = overlapping) counts as touching.
constexpr float kTouchDistance = 0.001f;

// A point still apart that the solver had to push on is a touch within this step: the bodies
// would have met before its end (a fast shot stopped at a surface).
bool isTouching(const btManifoldPoint& point) {
    return point.getDistance() <= kTouchDistance || point.getAppliedImpulse() > 0.0f;
}

// Contacts mix the two materials by their average rather than Bullet's product, so a bouncy
// ball still bounces on a dead floor.
btScalar averageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * 0.5f;
}
btScalar averageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * 0.5f;
}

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

// The configuration of the last world gone on this thread. Its pools are half a megabyte that
// each new world (one a scene load) would allocate and clear again; which of the pool's blocks
// a manifold gets changes nothing a world does.
thread_local std::unique_ptr<btDefaultCollisionConfiguration> spareConfig;

btDefaultCollisionConfiguration* takeCollisionConfig() {
    if (spareConfig) return spareConfig.release();
    return new btDefaultCollisionConfiguration(poolSizes());
}
}  // namespace

void BulletPhysicsWorld::KeepSpare::operator()(btDefaultCollisionConfiguration* config) const {
    if (spareConfig)
        delete config;
    else
        spareConfig.reset(config);
}

BulletPhysicsWorld::BulletPhysicsWorld()
    : collisionConfig_(takeCollisionConfig()),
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
    moved_.clear();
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
    collectMoved();
}

void BulletPhysicsWorld::collectMoved() {
    moved_.clear();
    const btAlignedObjectArray<btRigidBody*>& bodies = world_->nonStaticBodies();
    for (int i = 0; i < bodies.size(); ++i) {
        const btRigidBody& rb = *bodies[i];
        if (!rb.isActive() || rb.isStaticOrKinematicObject()) continue;
        const ContactInfo& info = contactInfo_[static_cast<std::size_t>(rb.getUserIndex())];
        const btTransform& pose = rb.getWorldTransform();
        MovedBody moved;
        moved.userData = info.userData;
        moved.position = toGlm(toGameFrame(pose, info.frameShift).getOrigin());
        // Taking the rotation out of the basis costs more than the rest of the entry.
        if (info.turns) moved.rotation = toGlm(pose.getRotation());
        moved_.push_back(moved);
    }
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
    info.userData = body.userData;
    info.frameShift = body.shape->frameShift();
    info.sweepReach = body.shape->smallestExtent() * kSweepShare;
    info.sweepable = info.dynamic && body.shape->isSingleCentred() && body.joints.empty();
    info.turns = !body.rigidBody->getAngularFactor().isZero();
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

}  // namespace sb::physics
