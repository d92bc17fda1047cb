#pragma once
// Colliders. A collider on an object without a Rigidbody is static scenery.
// A trigger collider collides with nothing; its object is told of every collider
// that starts overlapping it, and the other object is not (see PhysicsWorld.h).
// The colliders of one object share its body; a collider's index (the
// Contact::otherCollider of the events it causes) is its place among the
// object's switched-on colliders. The object's world scale is baked in when the
// body is made. The tag of a collider is its object's tag.
#include "engine/core/Component.h"
#include "engine/physics/ColliderDesc.h"

namespace sb {

class Collider : public Component {
  public:
    glm::vec3 center{0.0f};  // offset in the object's own axes
    bool isTrigger() const { return isTrigger_; }
    // Takes effect from the next physics step.
    void setTrigger(bool trigger);

    // The shape in the body's frame, before the object's scale.
    virtual physics::ColliderDesc shapeDesc() const = 0;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  protected:
    template <class C>
    static void describeCommon(TypeBuilder<C>& t) {
        t.field("center", &C::center).field("isTrigger", &C::isTrigger_);
    }
    bool isTrigger_ = false;
};

class BoxCollider : public Collider {
    SB_COMPONENT(BoxCollider)
  public:
    glm::vec3 size{1.0f};  // metres, before the object's scale
    physics::ColliderDesc shapeDesc() const override;
};

class SphereCollider : public Collider {
    SB_COMPONENT(SphereCollider)
  public:
    float radius = 0.5f;  // metres
    physics::ColliderDesc shapeDesc() const override;
};

class CapsuleCollider : public Collider {
    SB_COMPONENT(CapsuleCollider)
  public:
    float radius = 0.5f;  // metres
    float height = 2.0f;  // total, caps included, metres
    int direction = 1;    // axis: 0 x, 1 y, 2 z
    physics::ColliderDesc shapeDesc() const override;
};

}  // namespace sb
