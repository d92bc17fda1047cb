#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include "engine/physics/bullet/RigidBodyPool.h"

#ifdef SB_POOL_POISONS
#include <sanitizer/asan_interface.h>
#endif

namespace sb::physics {
namespace {

btRigidBody::btRigidBodyConstructionInfo staticBody(btCollisionShape& shape) {
    return {0.0f, nullptr, &shape};
}

// A freed place goes to the next body made, and while it is free the sanitizer sees it as
// gone: a use of a body after it went is reported, pool or not.
TEST(RigidBodyPoolTest, AFreedPlaceIsReusedAndPoisonedWhileFree) {
    btSphereShape shape(1.0f);
    RigidBodyPool pool;
    auto first = pool.make(staticBody(shape));
    auto second = pool.make(staticBody(shape));
    EXPECT_NE(first.get(), second.get());
    btRigidBody* place = first.get();
    first.reset();
#ifdef SB_POOL_POISONS
    EXPECT_TRUE(__asan_address_is_poisoned(place));
    EXPECT_FALSE(__asan_address_is_poisoned(second.get()));
#endif
    auto third = pool.make(staticBody(shape));
    EXPECT_EQ(third.get(), place);
#ifdef SB_POOL_POISONS
    EXPECT_FALSE(__asan_address_is_poisoned(place));
#endif
    EXPECT_EQ(third->getCollisionShape(), &shape);
}

}  // namespace
}  // namespace sb::physics
