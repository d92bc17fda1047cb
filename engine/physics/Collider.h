#pragma once
// Colliders. A collider on an object without a Rigidbody is static scenery.
// A trigger collider neither collides nor reports contacts (see PhysicsWorld.h).
#include "engine/core/Component.h"

namespace sb {

class Collider : public Component {
  public:
    glm::vec3 center{0.0f};  // offset in the object's own axes
    bool isTrigger() const { return isTrigger_; }
    // Takes effect from the next physics step.
    void setTrigger(bool trigger);

  protected:
    bool isTrigger_ = false;
};

class BoxCollider : public Collider {
    SB_COMPONENT(BoxCollider)
  public:
    glm::vec3 size{1.0f};
};

class SphereCollider : public Collider {
    SB_COMPONENT(SphereCollider)
  public:
    float radius = 0.5f;
};

class CapsuleCollider : public Collider {
    SB_COMPONENT(CapsuleCollider)
  public:
    float radius = 0.5f;
    float height = 2.0f;  // total, caps included
    int direction = 1;    // axis: 0 x, 1 y, 2 z
};

}  // namespace sb
