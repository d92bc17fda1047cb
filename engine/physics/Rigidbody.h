#pragma once
// A rigid body of the physics world on the object. Its colliders are the
// collider components on the same object; without any it still moves (gravity,
// joints) but touches nothing.
//
// The body is made when the object enters the scene active, leaves the world
// while the object or this component is switched off (keeping its velocity) and
// goes with the object. Mass, drag, friction, bounciness and the rotation locks
// are read when the body is made; isKinematic and useGravity may be changed at
// any time and apply from the next physics step.
#include "engine/core/Component.h"

namespace sb {

class Rigidbody : public Component {
    SB_COMPONENT(Rigidbody)
  public:
    float mass = 1.0f;  // kg
    float drag = 0.0f;  // linear damping per second
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;  // moved by code only
    bool freezeRotationX = false, freezeRotationY = false, freezeRotationZ = false;
    // Pushes never move the body along these world axes; code still can. A ground enemy
    // that is not held down this way can be lifted onto a crowd and stay above every shot.
    bool freezePositionX = false, freezePositionY = false, freezePositionZ = false;
    float friction = 0.5f;
    float bounciness = 0.0f;
    bool neverSleep = false;
    // The body never moves faster than this, in m/s (0: no limit). Read when the body is made.
    // A crowd pressing a body against a wall can otherwise shoot it out through the wall.
    float maxSpeed = 0.0f;

    // A force in continuous-force mode: it acts during the next physics step
    // only, so F on mass m leaves with F * 0.02 / m.
    void addForce(const glm::vec3& force);
    glm::vec3 velocity() const;  // m/s
    void setVelocity(const glm::vec3& v);
    // Same as writing isKinematic, but reaches the body at once.
    void setKinematic(bool kinematic);
    // Keeps this body from touching the other object's body (a bullet and its gun).
    void ignoreCollisionWith(GameObject& other, bool ignore = true);

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
};

}  // namespace sb
