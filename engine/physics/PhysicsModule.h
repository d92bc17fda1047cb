#pragma once
// The physics module: Rigidbody, the colliders and BoneJoint, and the per-scene
// PhysicsService that owns the scene's physics world.
namespace sb {

class Engine;
class TypeRegistry;

void registerPhysicsTypes(TypeRegistry& registry);
// Every scene made from now on gets its PhysicsService.
void installPhysics(Engine& engine);

}  // namespace sb
