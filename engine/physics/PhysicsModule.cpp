/*
 * Registers the physics components with a type registry and has the engine give new scenes a
 * physics service.
 */
#include "engine/physics/PhysicsModule.h"

#include "engine/core/Engine.h"
#include "engine/physics/BoneJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsService.h"
#include "engine/physics/Rigidbody.h"

namespace sb {

void registerPhysicsTypes(TypeRegistry& registry) {
    registry.add<Rigidbody>();
    registry.add<BoxCollider>();
    registry.add<SphereCollider>();
    registry.add<CapsuleCollider>();
    registry.add<BoneJoint>();
}

void installPhysics(Engine& engine) {
    // The factory runs once per scene, so body and joint ids belong to that scene's world.
    engine.addServiceFactory(
        [](Scene& scene) { scene.addService(std::make_unique<PhysicsService>(scene)); });
}

}  // namespace sb
