#pragma once

#include <memory>

#include "engine/physics/PhysicsWorld.h"

namespace sb::physics {

// The world backed by Bullet. One per scene.
std::unique_ptr<PhysicsWorld> createBulletPhysicsWorld();

}  // namespace sb::physics
