// The sweep of fast bodies after each step, so that they never pass through what they meet.
#include <algorithm>
#include <functional>
#include <vector>

#include "engine/physics/bullet/BulletConvert.h"
#include "engine/physics/bullet/BulletPhysicsWorld.h"
#include "engine/physics/bullet/BulletWorldShared.h"

namespace sb::physics {
namespace {

// The sweep's hit must come at the body against its motion; a graze along a surface it
// already rests on (the dot of normal and direction near 0) is not a new hit.
constexpr float kApproachCosine = -0.02f;

// A swept body is put back this far into what it hit (metres), past the sweep's tolerance of
// about 1 mm: two spheres only collide once they overlap, and one left just short would never be
// answered by the next step's collision; it would fly on and be put back again, step after step.
constexpr float kSweepSink = 0.004f;

// A hit this early in the sweep (share of the travel) is where the body already was.
constexpr float kSweepStartFraction = 1e-4f;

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

}  // namespace

void BulletPhysicsWorld::recordSweepStarts() {
    // Only the bodies in the world that can move: the walk costs by those, not the scenery.
    sweepStarts_.clear();
    const btAlignedObjectArray<btRigidBody*>& bodies = world_->nonStaticBodies();
    for (int i = 0; i < bodies.size(); ++i) {
        btRigidBody* rb = bodies[i];
        if (!rb->isActive()) continue;
        const auto slot = static_cast<std::uint32_t>(rb->getUserIndex());
        // Jointed bodies (bones) are held by their joints; putting one back would tear them.
        const ContactInfo& info = contactInfo_[slot];
        if (!info.sweepable || rb->isStaticOrKinematicObject()) continue;
        sweepStarts_.push_back({rb->getWorldTransform().getOrigin(), rb, info.sweepReach, slot});
    }
}

void BulletPhysicsWorld::sweepFastBodies() {
    // A sweep moves only its own body, so which bodies went too fast is known before any is
    // swept; they are swept in the order of their slots, whatever order Bullet keeps them in.
    fastBodies_.clear();
    for (const SweepStart& start : sweepStarts_) {
        const btVector3 travel = start.body->getWorldTransform().getOrigin() - start.origin;
        if (travel.length() > start.reach) fastBodies_.push_back(start);
    }
    if (fastBodies_.empty()) return;
    std::sort(fastBodies_.begin(), fastBodies_.end(),
              [](const SweepStart& a, const SweepStart& b) { return a.slot < b.slot; });
    // The sweep tests the bodies where this step left them.
    world_->updateAabbs();
    std::vector<SweepCallback::TriggerHit> triggerHits;
    for (const SweepStart& start : fastBodies_) {
        Body* body = bodies_[start.slot].body.get();
        btRigidBody& rb = *start.body;
        const btTransform end = rb.getWorldTransform();
        const btVector3 travel = end.getOrigin() - start.origin;
        const btScalar distance = travel.length();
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

}  // namespace sb::physics
