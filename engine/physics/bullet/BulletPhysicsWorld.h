#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/bullet/BulletBodyShape.h"
#include "engine/physics/bullet/ContactTracker.h"
#include "engine/physics/bullet/SpeedLimitedWorld.h"

namespace sb::physics {

// PhysicsWorld on a btDiscreteDynamicsWorld. Bodies and joints live in slot arrays addressed by
// generation-checked ids; a btRigidBody's user index is its slot, which is how contacts find
// their way back to ids and userData.
class BulletPhysicsWorld final : public PhysicsWorld {
  public:
    BulletPhysicsWorld();
    ~BulletPhysicsWorld() override;
    BulletPhysicsWorld(const BulletPhysicsWorld&) = delete;
    BulletPhysicsWorld& operator=(const BulletPhysicsWorld&) = delete;

    void step(float dt) override;
    [[nodiscard]] std::span<const ContactEvent> contactStarts() const override { return events_; }
    [[nodiscard]] std::span<const MovedBody> movedBodies() const override { return moved_; }

    BodyId addBody(const BodyDesc& desc) override;
    void removeBody(BodyId id) override;
    [[nodiscard]] bool isValid(BodyId id) const override { return findBody(id) != nullptr; }
    [[nodiscard]] std::size_t bodyCount() const override { return liveBodies_; }

    void setBodyEnabled(BodyId id, bool enabled) override;
    [[nodiscard]] bool isBodyEnabled(BodyId id) const override;

    void setTransform(BodyId id, glm::vec3 position, glm::quat rotation) override;
    [[nodiscard]] glm::vec3 position(BodyId id) const override;
    [[nodiscard]] glm::quat rotation(BodyId id) const override;

    [[nodiscard]] glm::vec3 linearVelocity(BodyId id) const override;
    void setLinearVelocity(BodyId id, glm::vec3 velocity) override;
    [[nodiscard]] glm::vec3 angularVelocity(BodyId id) const override;
    void addForce(BodyId id, glm::vec3 force) override;

    void setKinematic(BodyId id, bool kinematic) override;
    [[nodiscard]] bool isKinematic(BodyId id) const override;
    void setUseGravity(BodyId id, bool useGravity) override;

    void setColliderTrigger(BodyId id, int colliderIndex, bool isTrigger) override;
    [[nodiscard]] bool isColliderTrigger(BodyId id, int colliderIndex) const override;

    [[nodiscard]] std::uint64_t userData(BodyId id) const override;
    [[nodiscard]] glm::vec3 staticPushOut(const ColliderDesc& collider, glm::vec3 scale,
                                          glm::vec3 position, glm::quat rotation,
                                          glm::vec3 up) override;
    void setIgnoreCollision(BodyId a, BodyId b, bool ignore) override;

    JointId addJoint(BodyId child, BodyId parent, const JointDesc& desc) override;
    void removeJoint(JointId id) override;
    [[nodiscard]] bool isValid(JointId id) const override { return findJoint(id) != nullptr; }
    [[nodiscard]] std::size_t jointCount() const override { return liveJoints_; }

    [[nodiscard]] const std::string& lastError() const override { return lastError_; }

  private:
    // A trigger collider is a collision object of its own that follows its body and has no
    // contact response; its user index is the body's slot, user index 2 the collider.
    struct TriggerPart {
        std::unique_ptr<btCollisionObject> object;
        int collider = 0;
    };
    struct Body {
        std::string name;
        std::unique_ptr<BulletBodyShape> shape;
        std::unique_ptr<btDefaultMotionState> motionState;  // attached while kinematic only
        std::unique_ptr<btRigidBody> rigidBody;
        std::vector<std::uint32_t> joints;  // joint slots attached to this body
        std::vector<BodyId> ignored;        // bodies this one never touches (stale ids harmless)
        std::vector<TriggerPart> triggers;
        std::uint64_t sequence = 0;  // creation order, never reused
        std::uint64_t userData = 0;
        float mass = 0.0f;
        bool kinematic = false;
        bool useGravity = true;
        bool enabled = true;
        bool neverSleep = false;
        [[nodiscard]] bool isDynamic() const { return mass > 0.0f && !kinematic; }
    };
    struct BodySlot {
        std::uint32_t generation = 1;
        std::unique_ptr<Body> body;
    };
    // What contact collection, the sweep and the list of moved bodies need per body slot,
    // packed flat so the per-body lookups stay in cache with thousands of bodies.
    struct ContactInfo {
        btVector3 frameShift{0.0f, 0.0f, 0.0f};  // the shape's (see BulletBodyShape)
        std::uint64_t sequence = 0;
        std::uint64_t userData = 0;
        const BulletBodyShape* shape = nullptr;  // null: slot is free
        float sweepReach = 0.0f;                 // a step's travel beyond this is swept (metres)
        int singleCollider = -1;                 // the collider when the shape is no compound
        bool dynamic = false;
        bool ignoring = false;   // the body has pairs it ignores (see setIgnoreCollision)
        bool sweepable = false;  // dynamic, one centred collider, no joints
        bool turns = true;       // some rotation is free (the step may turn the body)
    };
    struct Joint {
        std::unique_ptr<btConeTwistConstraint> constraint;
        BodyId child;
        BodyId parent;
        bool collideConnected = false;
        bool inWorld = false;
    };
    // Broadphase filter: the usual group/mask test, then the ignored pairs.
    struct PairFilter final : btOverlapFilterCallback {
        const BulletPhysicsWorld* world = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
    };
    struct JointSlot {
        std::uint32_t generation = 1;
        std::unique_ptr<Joint> joint;
    };

    Body* findBody(BodyId id);
    [[nodiscard]] const Body* findBody(BodyId id) const;
    Joint* findJoint(JointId id);
    [[nodiscard]] const Joint* findJoint(JointId id) const;

    void addToWorld(Body& body);
    void applyGravity(Body& body);
    void removeFromWorld(Body& body);
    // Applies mass, kinematic flag, gravity and shape to the rigid body; body out of the world.
    void applyBodyState(Body& body);
    // Re-creates a body's Bullet state after its shape or kind changed.
    void refreshBody(Body& body);
    // The body's frame in Bullet moved from oldShift to newShift (its shape changed): keeps its
    // pose in the game, and its joints where they were on it.
    void keepGamePose(Body& body, const btVector3& oldShift, const btVector3& newShift);
    void updateJointPresence(Joint& joint);
    void destroyJoint(std::uint32_t slot);
    void collectContacts();
    void rebuildTriggers(Body& body);
    void placeTriggers(Body& body);
    [[nodiscard]] btTransform currentPose(const Body& body) const;
    // Fast bodies: where each started the step, then the sweep along what it travelled.
    void recordSweepStarts();
    void sweepFastBodies();
    void updateContactInfo(const Body& body);
    // Lists the awake dynamic bodies and their poses after the step (movedBodies()).
    void collectMoved();
    // The two objects touch in the collision of the step just run.
    [[nodiscard]] bool touchesNow(const btCollisionObject& a, const btCollisionObject& b);
    [[nodiscard]] bool ignoresPair(int slot0, int slot1) const;

    // Handed on to the next world made on this thread when this one goes (see the .cpp).
    struct KeepSpare {
        void operator()(btDefaultCollisionConfiguration* config) const;
    };
    std::unique_ptr<btDefaultCollisionConfiguration, KeepSpare> collisionConfig_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<SpeedLimitedWorld> world_;

    std::vector<BodySlot> bodies_;
    std::vector<ContactInfo> contactInfo_;  // parallel to bodies_
    std::vector<std::uint32_t> freeBodySlots_;
    std::size_t liveBodies_ = 0;
    std::uint64_t nextSequence_ = 1;

    std::vector<JointSlot> joints_;
    std::vector<std::uint32_t> freeJointSlots_;
    std::size_t liveJoints_ = 0;

    PairFilter pairFilter_;
    std::size_t bodiesIgnoring_ = 0;  // bodies with a non-empty ignore list

    struct SweepStart {
        btVector3 origin;
        btRigidBody* body;
        float reach;  // the body's sweepReach
        std::uint32_t slot;
    };
    std::vector<SweepStart> sweepStarts_;
    std::vector<SweepStart> fastBodies_;  // of sweepStarts_, those that went beyond their reach
    std::vector<MovedBody> moved_;
    std::size_t bodiesWithTriggers_ = 0;

    // The last push-out asked and its answer: a character standing still asks the same every
    // frame, and the answer holds while no static body came, went or moved.
    struct PushOutMemo {
        ColliderDesc collider;
        glm::vec3 scale{0.0f}, position{0.0f}, up{0.0f}, push{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        std::uint64_t scenery = 0;
        bool valid = false;
    };
    PushOutMemo pushOutMemo_;
    std::uint64_t sceneryVersion_ = 0;  // counts the changes that can move static scenery

    ContactTracker tracker_;
    std::vector<ContactTracker::Touch> starts_;
    std::vector<ContactEvent> events_;
    std::string lastError_;
};

}  // namespace sb::physics
