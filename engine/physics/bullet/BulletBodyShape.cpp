#include "engine/physics/bullet/BulletBodyShape.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/bullet/BulletConvert.h"

namespace sb::physics {
namespace {

// Bullet keeps a collision margin (default 0.04 m) inside boxes and around capsules; on thin
// shapes it must shrink or the box's inner core turns inside out.
void fitMargin(btCollisionShape& shape, float smallestHalfSize) {
    const float margin = std::min(0.04f, smallestHalfSize * 0.25f);
    shape.setMargin(margin);
}

struct BuiltShape {
    std::unique_ptr<btCollisionShape> shape;
    float smallestHalfSize;
};

BuiltShape buildShape(const ColliderDesc& c, glm::vec3 scale) {
    const glm::vec3 s = glm::abs(scale);
    switch (c.shape) {
        case ColliderShape::Box: {
            const glm::vec3 half = c.halfExtents * s;
            auto box = std::make_unique<btBoxShape>(toBt(half));
            const float smallest = std::min({half.x, half.y, half.z});
            fitMargin(*box, smallest);
            return {std::move(box), smallest};
        }
        case ColliderShape::Sphere: {
            const float radius = c.radius * std::max({s.x, s.y, s.z});
            return {std::make_unique<btSphereShape>(radius), radius};
        }
        case ColliderShape::Capsule: {
            // The radius follows the larger of the two cross axes, the height its own axis;
            // Bullet's capsule height is the straight part between the two cap centres.
            float radius = 0.0f;
            float height = 0.0f;
            std::unique_ptr<btCapsuleShape> capsule;
            switch (c.axis) {
                case Axis::X:
                    radius = c.radius * std::max(s.y, s.z);
                    height = std::max(0.0f, c.height * s.x - 2.0f * radius);
                    capsule = std::make_unique<btCapsuleShapeX>(radius, height);
                    break;
                case Axis::Y:
                    radius = c.radius * std::max(s.x, s.z);
                    height = std::max(0.0f, c.height * s.y - 2.0f * radius);
                    capsule = std::make_unique<btCapsuleShape>(radius, height);
                    break;
                case Axis::Z:
                    radius = c.radius * std::max(s.x, s.y);
                    height = std::max(0.0f, c.height * s.z - 2.0f * radius);
                    capsule = std::make_unique<btCapsuleShapeZ>(radius, height);
                    break;
            }
            return {std::move(capsule), radius};
        }
    }
    return {std::make_unique<btEmptyShape>(), 0.0f};
}

}  // namespace

BulletBodyShape::BulletBodyShape(const std::vector<ColliderDesc>& colliders, glm::vec3 scale) {
    shapes_.reserve(colliders.size());
    for (const ColliderDesc& c : colliders) {
        BuiltShape built = buildShape(c, scale);
        shapes_.push_back(std::move(built.shape));
        offsets_.emplace_back(btQuaternion::getIdentity(), toBt(c.center * scale));
        extents_.push_back(built.smallestHalfSize);
        triggers_.push_back(c.isTrigger);
    }
    rebuild();
}

BulletBodyShape::~BulletBodyShape() = default;

void BulletBodyShape::rebuild() {
    childToCollider_.clear();
    smallestExtent_ = 0.0f;
    for (int i = 0; i < colliderCount(); ++i) {
        if (triggers_[i]) continue;
        childToCollider_.push_back(i);
        smallestExtent_ =
            childToCollider_.size() == 1 ? extents_[i] : std::min(smallestExtent_, extents_[i]);
    }
    compound_.reset();
    frameShift_.setZero();
    if (childToCollider_.empty()) {
        if (!empty_) empty_ = std::make_unique<btEmptyShape>();
        active_ = empty_.get();
        return;
    }
    const int first = childToCollider_.front();
    if (childToCollider_.size() == 1) {
        // Collider frames carry no rotation of their own, so a shift of the origin is all.
        frameShift_ = offsets_[first].getOrigin();
        active_ = shapes_[first].get();
        return;
    }
    // Few children per body: a linear child list is cheaper than the compound's AABB tree.
    compound_ = std::make_unique<btCompoundShape>(childToCollider_.size() > 8);
    for (int collider : childToCollider_) {
        compound_->addChildShape(offsets_[collider], shapes_[collider].get());
    }
    active_ = compound_.get();
}

int BulletBodyShape::colliderForChild(int childIndex) const {
    if (childToCollider_.empty()) return 0;
    if (!compound_ || childIndex < 0 || childIndex >= static_cast<int>(childToCollider_.size())) {
        return childToCollider_.front();
    }
    return childToCollider_[childIndex];
}

btVector3 BulletBodyShape::localInertia(float mass) const {
    btVector3 inertia(0.0f, 0.0f, 0.0f);
    if (mass <= 0.0f) return inertia;
    if (!hasSolid()) {
        // Nothing solid to measure: behave like a 0.5 m sphere so it still turns sensibly.
        btSphereShape(0.5f).calculateLocalInertia(mass, inertia);
        return inertia;
    }
    active_->calculateLocalInertia(mass, inertia);
    return inertia;
}

}  // namespace sb::physics
