#include "engine/physics/bullet/BulletBodyShape.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "engine/physics/bullet/BulletConvert.h"

namespace sb::physics {
namespace {

// Bullet keeps a collision margin (default 0.04 m) inside boxes and around capsules; on thin
// shapes it must shrink or the box's inner core turns inside out.
void fitMargin(btCollisionShape& shape, float smallestHalfSize) {
    const float margin = std::min(0.04f, smallestHalfSize * 0.25f);
    shape.setMargin(margin);
}

// What a collider's Bullet shape is made from, its scale applied.
struct ShapeSize {
    ColliderShape shape = ColliderShape::Box;
    Axis axis = Axis::Y;
    glm::vec3 half{0.0f};  // Box
    float radius = 0.0f;   // Sphere and Capsule
    float height = 0.0f;   // Capsule: Bullet's height, the straight part between the cap centres
};

ShapeSize sizeOf(const ColliderDesc& c, glm::vec3 scale) {
    const glm::vec3 s = glm::abs(scale);
    ShapeSize size;
    size.shape = c.shape;
    switch (c.shape) {
        case ColliderShape::Box:
            size.half = c.halfExtents * s;
            break;
        case ColliderShape::Sphere:
            size.radius = c.radius * std::max({s.x, s.y, s.z});
            break;
        case ColliderShape::Capsule: {
            // The radius follows the larger of the two cross axes, the height its own axis.
            size.axis = c.axis;
            const float along = c.axis == Axis::X ? s.x : c.axis == Axis::Y ? s.y : s.z;
            const float across = c.axis == Axis::X   ? std::max(s.y, s.z)
                                 : c.axis == Axis::Y ? std::max(s.x, s.z)
                                                     : std::max(s.x, s.y);
            size.radius = c.radius * across;
            size.height = std::max(0.0f, c.height * along - 2.0f * size.radius);
            break;
        }
    }
    return size;
}

struct BuiltShape {
    std::unique_ptr<btCollisionShape> shape;
    float smallestHalfSize;
};

BuiltShape buildShape(const ShapeSize& size) {
    switch (size.shape) {
        case ColliderShape::Box: {
            auto box = std::make_unique<btBoxShape>(toBt(size.half));
            const float smallest = std::min({size.half.x, size.half.y, size.half.z});
            fitMargin(*box, smallest);
            return {std::move(box), smallest};
        }
        case ColliderShape::Sphere:
            return {std::make_unique<btSphereShape>(size.radius), size.radius};
        case ColliderShape::Capsule:
            switch (size.axis) {
                case Axis::X:
                    return {std::make_unique<btCapsuleShapeX>(size.radius, size.height),
                            size.radius};
                case Axis::Y:
                    return {std::make_unique<btCapsuleShape>(size.radius, size.height),
                            size.radius};
                case Axis::Z:
                    return {std::make_unique<btCapsuleShapeZ>(size.radius, size.height),
                            size.radius};
            }
            break;
    }
    return {std::make_unique<btEmptyShape>(), 0.0f};
}

std::uint32_t bitsOf(float f) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

}  // namespace

std::shared_ptr<btCollisionShape> ShapeCache::get(const ColliderDesc& collider, glm::vec3 scale,
                                                  float& smallestHalfSize) {
    const ShapeSize size = sizeOf(collider, scale);
    const Key key{
        static_cast<std::uint32_t>(size.shape) << 8 | static_cast<std::uint32_t>(size.axis),
        bitsOf(size.half.x),
        bitsOf(size.half.y),
        bitsOf(size.half.z),
        bitsOf(size.radius),
        bitsOf(size.height)};
    Kept& kept = shapes_[key];
    if (std::shared_ptr<btCollisionShape> shape = kept.shape.lock()) {
        smallestHalfSize = kept.smallestHalfSize;
        return shape;
    }
    BuiltShape built = buildShape(size);
    std::shared_ptr<btCollisionShape> shape(std::move(built.shape));
    kept.shape = shape;
    kept.smallestHalfSize = smallestHalfSize = built.smallestHalfSize;
    if (shapes_.size() >= pruneAt_) {
        // Shapes no body uses any more go, so a game making ever new sizes keeps few entries.
        for (auto it = shapes_.begin(); it != shapes_.end();) {
            it = it->second.shape.expired() ? shapes_.erase(it) : std::next(it);
        }
        pruneAt_ = std::max<std::size_t>(64, shapes_.size() * 2);
    }
    return shape;
}

BulletBodyShape::BulletBodyShape(const std::vector<ColliderDesc>& colliders, glm::vec3 scale,
                                 ShapeCache* cache) {
    shapes_.reserve(colliders.size());
    for (const ColliderDesc& c : colliders) {
        float smallest = 0.0f;
        if (cache) {
            shapes_.push_back(cache->get(c, scale, smallest));
        } else {
            BuiltShape built = buildShape(sizeOf(c, scale));
            smallest = built.smallestHalfSize;
            shapes_.push_back(std::move(built.shape));
        }
        offsets_.emplace_back(btQuaternion::getIdentity(), toBt(c.center * scale));
        extents_.push_back(smallest);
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
