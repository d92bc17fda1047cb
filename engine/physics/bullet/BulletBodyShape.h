#pragma once

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <LinearMath/btTransform.h>

#include <memory>
#include <vector>

#include "engine/physics/ColliderDesc.h"

namespace sb::physics {

// The collision shape of one body, built from its colliders. Every collider's shape is made once
// (with the world scale baked in); the shape handed to Bullet holds only the solid ones, since a
// trigger takes no part in physics. One solid collider is used as it is, with the body's frame in
// Bullet moved to the collider's centre (frameShift): a compound costs several times as much in
// every collision test. Two or more solid colliders go into a compound whose child order is
// remembered so contacts map back to colliders.
class BulletBodyShape {
  public:
    BulletBodyShape(const std::vector<ColliderDesc>& colliders, glm::vec3 scale);
    ~BulletBodyShape();
    BulletBodyShape(const BulletBodyShape&) = delete;
    BulletBodyShape& operator=(const BulletBodyShape&) = delete;

    // Rebuilds the shape given to Bullet; call with the body out of the world.
    void rebuild();

    [[nodiscard]] btCollisionShape* shape() const { return active_; }
    [[nodiscard]] bool hasSolid() const { return !childToCollider_.empty(); }
    // One solid collider, handed to Bullet without a compound.
    [[nodiscard]] bool isSingle() const { return hasSolid() && !compound_; }
    // ...and centred on the body origin.
    [[nodiscard]] bool isSingleCentred() const { return isSingle() && frameShift_.isZero(); }
    // Where the origin of the body's frame in Bullet lies in the body's own frame: the single
    // solid collider's centre, else zero. The two frames share their axes.
    [[nodiscard]] const btVector3& frameShift() const { return frameShift_; }
    [[nodiscard]] int colliderCount() const { return static_cast<int>(triggers_.size()); }
    [[nodiscard]] bool isTrigger(int collider) const { return triggers_[collider]; }
    void setTrigger(int collider, bool isTrigger) { triggers_[collider] = isTrigger; }

    // One collider's own shape and its frame in the body (triggers keep theirs here too).
    [[nodiscard]] btCollisionShape* colliderShape(int collider) const {
        return shapes_[collider].get();
    }
    [[nodiscard]] const btTransform& colliderOffset(int collider) const {
        return offsets_[collider];
    }

    // Collider index for a contact point's child index (ignored unless the shape is a compound).
    [[nodiscard]] int colliderForChild(int childIndex) const;

    [[nodiscard]] btVector3 localInertia(float mass) const;
    // Smallest extent of the solid shape, metres; sets the fast-motion (CCD) threshold.
    [[nodiscard]] float smallestExtent() const { return smallestExtent_; }

  private:
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;  // one per collider
    std::vector<btTransform> offsets_;                       // collider frame in the body
    std::vector<float> extents_;                             // smallest half size per collider
    std::vector<bool> triggers_;
    std::vector<int> childToCollider_;  // compound child -> collider, solid colliders only
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btCollisionShape> empty_;  // stands in when nothing is solid
    btCollisionShape* active_ = nullptr;
    btVector3 frameShift_{0.0f, 0.0f, 0.0f};
    float smallestExtent_ = 0.0f;
};

}  // namespace sb::physics
