#pragma once
// The physics world of one scene and the bridge between it and the scene's
// Rigidbody and collider components.
//
// Each physics step (after the components' onPhysicsStep):
//   1. pending changes of physics components are applied (bodies made, switched
//      on or off, rebuilt when the set of colliders changed);
//   2. poses moved by code go into the bodies: kinematic bodies always, dynamic
//      and static ones only when the transform differs from what the last step
//      wrote back;
//   3. the world steps once;
//   4. dynamic bodies' poses are written to their transforms;
//   5. contact starts are delivered to both objects, in the world's order; a solid
//      collider that meets a trigger is not told, the trigger's object is.
//      An object removed or switched off during delivery gets no later event
//      of that step.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneService.h"
#include "engine/physics/PhysicsWorld.h"

namespace sb {

class Collider;
class GameObject;
class Rigidbody;
class Scene;

class PhysicsService : public SceneService {
  public:
    explicit PhysicsService(Scene& scene);
    ~PhysicsService() override;
    PhysicsService(const PhysicsService&) = delete;
    PhysicsService& operator=(const PhysicsService&) = delete;

    physics::PhysicsWorld& world() { return *world_; }

    void onPhysicsStep(float dt) override;
    void onObjectRemoved(GameObject& object) override;

    // For the physics components: something about the object's body changed
    // (a component switched on or off); applied at the next step or body query.
    void markChanged(GameObject& object);
    // The object's body with its pending changes applied; null id if it has none.
    physics::BodyId bodyOf(GameObject& object);
    // The object's components are going: its body goes now.
    void forget(GameObject& object);
    // The collider's index in its body, or -1.
    int colliderIndex(const Collider& collider);

    // Contact starts delivered so far (each event counted once, not per side).
    std::uint64_t contactCount() const { return contactCount_; }

  private:
    // What every step reads of each entry (pushPoses, pullPoses) comes first, within one
    // cache line: the swarm walks thousands of them each step.
    struct alignas(64) Entry {
        GameObject* object = nullptr;  // null: free slot
        Rigidbody* rigidbody = nullptr;
        physics::BodyId body;
        glm::vec3 lastPosition{0.0f};
        glm::quat lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
        bool dynamic = false;  // has a non-kinematic Rigidbody with mass
        bool kinematic = false;
        bool useGravity = true;
        bool rotationFrozen = false;  // all three locks: only code turns the body
        bool enabled = false;
        bool changed = false;
        // The step that last moved the body (steps_), and its place in the world's list.
        std::uint32_t movedIndex = 0;
        std::uint64_t movedAt = 0;
        Ref<GameObject> ref;
        std::uint32_t generation = 1;
        std::vector<Collider*> colliders;  // in collider-index order
    };

    std::uint32_t entryFor(GameObject& object);
    void apply(std::uint32_t slot);
    void applyChanges();
    void buildBody(Entry& entry);
    void dropBody(Entry& entry);
    void pushPoses();
    void pullPoses();
    void deliverContacts();
    Entry* entryOfUserData(std::uint64_t userData);

    Scene& scene_;
    std::unique_ptr<physics::PhysicsWorld> world_;
    std::vector<Entry> entries_;
    std::vector<std::uint32_t> freeEntries_;
    std::vector<std::uint32_t> changed_;
    std::unordered_map<const GameObject*, std::uint32_t> entryOfObject_;
    std::uint64_t contactCount_ = 0;
    std::uint64_t steps_ = 0;  // steps run, counted in pullPoses
};

}  // namespace sb
