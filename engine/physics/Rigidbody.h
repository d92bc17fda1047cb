#pragma once
// A rigid body of the physics world on the object. Its colliders are the
// collider components on the same object.
#include "engine/core/Component.h"

namespace sb {

class Rigidbody : public Component {
    SB_COMPONENT(Rigidbody)
  public:
    float mass = 1.0f;
    float drag = 0.0f;  // linear damping per second
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;  // moved by code only
    bool freezeRotationX = false, freezeRotationY = false, freezeRotationZ = false;
    float friction = 0.5f;
    float bounciness = 0.0f;
    bool neverSleep = false;

    // A force in continuous-force mode: it acts during the next physics step
    // only, so F on mass m leaves with F * 0.02 / m.
    void addForce(const glm::vec3& force);
    glm::vec3 velocity() const;
    void setVelocity(const glm::vec3& v);
};

}  // namespace sb
