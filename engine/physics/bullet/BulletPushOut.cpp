// Push-out: how far static scenery must push a probe shape out sideways.
#include <cmath>

#include "engine/physics/BodyDescValidator.h"
#include "engine/physics/bullet/BulletConvert.h"
#include "engine/physics/bullet/BulletPhysicsWorld.h"
#include "engine/physics/bullet/BulletWorldShared.h"

namespace sb::physics {
namespace {

// Floors and tops: contact normals within 45 degrees of up are not pushed out of.
const float kFloorCosine = std::sqrt(0.5f);
constexpr int kPushOutRounds = 8;
constexpr float kPushOutSlop = 1e-4f;  // metres of overlap left alone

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

bool sameCollider(const ColliderDesc& a, const ColliderDesc& b) {
    return a.shape == b.shape && a.center == b.center && a.halfExtents == b.halfExtents &&
           a.radius == b.radius && a.height == b.height && a.axis == b.axis;
}

}  // namespace

glm::vec3 BulletPhysicsWorld::staticPushOut(const ColliderDesc& collider, glm::vec3 scale,
                                            glm::vec3 position, glm::quat rotation, glm::vec3 up) {
    if (!isFinite(position) || !isFinite(scale) || !isFinite(up) || glm::length(up) < 1e-6f) {
        return glm::vec3(0.0f);
    }
    PushOutMemo& memo = pushOutMemo_;
    if (memo.valid && memo.scenery == sceneryVersion_ && memo.position == position &&
        memo.rotation == rotation && memo.scale == scale && memo.up == up &&
        sameCollider(memo.collider, collider)) {
        return memo.push;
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
    memo = {collider, scale, position, up, toGlm(total), rotation, sceneryVersion_, true};
    return memo.push;
}

}  // namespace sb::physics
