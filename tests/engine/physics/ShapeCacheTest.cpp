#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/physics/bullet/BulletBodyShape.h"

namespace sb::physics {
namespace {

struct Sized {
    ColliderDesc collider;
    glm::vec3 scale{1.0f};
};

// Pairs that build different shapes, each one a key that a careless cache would mix up.
TEST(ShapeCacheTest, SharesOnlyShapesOfTheSameKindAndSize) {
    const struct {
        const char* what;
        Sized a, b;
    } apart[] = {
        {"box sizes on swapped axes",
         {ColliderDesc::box({1, 2, 3})},
         {ColliderDesc::box({3, 2, 1})}},
        {"capsule axes",
         {ColliderDesc::capsule(0.5f, 2.0f, Axis::X)},
         {ColliderDesc::capsule(0.5f, 2.0f, Axis::Y)}},
        {"sphere and capsule of one radius",
         {ColliderDesc::sphere(0.5f)},
         {ColliderDesc::capsule(0.5f, 1.0f)}},
        {"capsule heights",
         {ColliderDesc::capsule(0.5f, 2.0f)},
         {ColliderDesc::capsule(0.5f, 3.0f)}},
        {"one box at two scales",
         {ColliderDesc::box({1, 1, 1})},
         {ColliderDesc::box({1, 1, 1}), {1.0f, 2.0f, 1.0f}}},
    };
    for (const auto& c : apart) {
        ShapeCache cache;
        float smallA = 0.0f, smallB = 0.0f;
        const auto a = cache.get(c.a.collider, c.a.scale, smallA);
        const auto b = cache.get(c.b.collider, c.b.scale, smallB);
        EXPECT_NE(a.get(), b.get()) << c.what;
    }

    // The same size reached two ways (a scaled half box, a box twice as large) is one shape;
    // the centre and the trigger flag are the body's, not the shape's.
    ShapeCache cache;
    float small1 = 0.0f, small2 = 0.0f;
    const auto scaled = cache.get(ColliderDesc::box({1, 1, 1}), {2.0f, 2.0f, 2.0f}, small1);
    ColliderDesc big = ColliderDesc::box({2, 2, 2}, {0.0f, 1.0f, 0.0f});
    big.isTrigger = true;
    const auto plain = cache.get(big, glm::vec3(1.0f), small2);
    EXPECT_EQ(scaled.get(), plain.get());
    EXPECT_FLOAT_EQ(small1, 1.0f);
    EXPECT_FLOAT_EQ(small2, 1.0f);
    // And it is the shape an unshared build makes: same margin and size.
    BulletBodyShape own({big}, glm::vec3(1.0f));
    auto* ownBox = static_cast<btBoxShape*>(own.colliderShape(0));
    auto* sharedBox = static_cast<btBoxShape*>(plain.get());
    EXPECT_EQ(ownBox->getMargin(), sharedBox->getMargin());
    EXPECT_EQ(ownBox->getHalfExtentsWithMargin(), sharedBox->getHalfExtentsWithMargin());
}

TEST(ShapeCacheTest, BodiesShareTheirCollidersAndAShapeGoesWithItsLastBody) {
    ShapeCache cache;
    const std::vector<ColliderDesc> enemy = {ColliderDesc::capsule(0.5f, 2.0f),
                                             ColliderDesc::sphere(0.3f, {0.0f, 1.0f, 0.0f})};
    auto first = std::make_unique<BulletBodyShape>(enemy, glm::vec3(1.0f), &cache);
    auto second = std::make_unique<BulletBodyShape>(enemy, glm::vec3(1.0f), &cache);
    EXPECT_EQ(first->colliderShape(0), second->colliderShape(0));
    EXPECT_EQ(first->colliderShape(1), second->colliderShape(1));
    EXPECT_NE(first->shape(), second->shape());  // each body has its own compound

    // One body turning a collider into a trigger rebuilds its compound, not the shared parts.
    second->setTrigger(1, true);
    second->rebuild();
    EXPECT_TRUE(second->isSingle());
    EXPECT_FALSE(first->isSingle());
    EXPECT_EQ(first->colliderShape(1), second->colliderShape(1));

    // The cache keeps no shape alive: the bodies do, the last one to go takes it.
    const btCollisionShape* capsule = first->colliderShape(0);
    first.reset();
    EXPECT_EQ(second->colliderShape(0), capsule);
    second.reset();
    float smallest = 0.0f;
    const auto again = cache.get(ColliderDesc::capsule(0.5f, 2.0f), glm::vec3(1.0f), smallest);
    EXPECT_FLOAT_EQ(smallest, 0.5f);
    EXPECT_EQ(static_cast<btCapsuleShape*>(again.get())->getHalfHeight(), 0.5f);
}

// A game that keeps making bodies of ever new sizes (a shrinking pickup) keeps few entries.
TEST(ShapeCacheTest, ForgetsSizesNoBodyUses) {
    ShapeCache cache;
    for (int i = 0; i < 1000; ++i) {
        float smallest = 0.0f;
        cache.get(ColliderDesc::sphere(0.01f * static_cast<float>(i + 1)), glm::vec3(1.0f),
                  smallest);
    }
    EXPECT_LT(cache.size(), 200u);
}

}  // namespace
}  // namespace sb::physics
