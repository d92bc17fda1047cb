/*
 * Forwards a component's calls to its object's body in the physics world, reached through the
 * scene's physics service. Enabling and disabling only mark the object as changed, and destruction
 * has the service forget it. The other calls look the body up afresh each time. Without a service,
 * velocity reads zero and nothing reaches a body.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsService.h"

namespace sb {
namespace {

PhysicsService* serviceOf(const Component& c) {
    return c.scene().service<PhysicsService>();
}

}  // namespace

void Rigidbody::describe(TypeBuilder<Rigidbody>& t) {
    t.field("mass", &Rigidbody::mass, atLeast(0))
        .field("drag", &Rigidbody::drag, atLeast(0))
        .field("angularDrag", &Rigidbody::angularDrag, atLeast(0))
        .field("useGravity", &Rigidbody::useGravity)
        .field("isKinematic", &Rigidbody::isKinematic)
        .field("freezeRotationX", &Rigidbody::freezeRotationX)
        .field("freezeRotationY", &Rigidbody::freezeRotationY)
        .field("freezeRotationZ", &Rigidbody::freezeRotationZ)
        .field("freezePositionX", &Rigidbody::freezePositionX)
        .field("freezePositionY", &Rigidbody::freezePositionY)
        .field("freezePositionZ", &Rigidbody::freezePositionZ)
        .field("friction", &Rigidbody::friction, atLeast(0))
        .field("bounciness", &Rigidbody::bounciness, atLeast(0))
        .field("neverSleep", &Rigidbody::neverSleep)
        .field("maxSpeed", &Rigidbody::maxSpeed, atLeast(0));
    t.property("velocity", [](const Rigidbody& rb) { return rb.velocity(); });
}

void Rigidbody::onEnable() {
    if (PhysicsService* s = serviceOf(*this)) s->markChanged(gameObject());
}

void Rigidbody::onDisable() {
    if (PhysicsService* s = serviceOf(*this)) s->markChanged(gameObject());
}

void Rigidbody::onDestroy() {
    if (PhysicsService* s = serviceOf(*this)) s->forget(gameObject());
}

// The world drops the force if the body is disabled, static or kinematic. On a 2 kg body, 10 N
// over a 0.02 s step adds 0.1 m/s.
void Rigidbody::addForce(const glm::vec3& force) {
    if (PhysicsService* s = serviceOf(*this)) s->world().addForce(s->bodyOf(gameObject()), force);
}

glm::vec3 Rigidbody::velocity() const {
    PhysicsService* s = serviceOf(*this);
    return s ? s->world().linearVelocity(s->bodyOf(gameObject())) : glm::vec3(0.0f);
}

void Rigidbody::setVelocity(const glm::vec3& v) {
    if (PhysicsService* s = serviceOf(*this))
        s->world().setLinearVelocity(s->bodyOf(gameObject()), v);
}

void Rigidbody::setKinematic(bool kinematic) {
    // Written before the service check, so the choice is kept even without a service.
    isKinematic = kinematic;
    // A real change zeroes both velocities, and a kinematic body ignores setVelocity, so launch a
    // body by calling setVelocity after setKinematic(false).
    if (PhysicsService* s = serviceOf(*this))
        s->world().setKinematic(s->bodyOf(gameObject()), kinematic);
}

void Rigidbody::ignoreCollisionWith(GameObject& other, bool ignore) {
    PhysicsService* s = serviceOf(*this);
    if (!s) return;
    // The pair is stored on the first body, so call this on the shorter-lived object.
    s->world().setIgnoreCollision(s->bodyOf(gameObject()), s->bodyOf(other), ignore);
}

}  // namespace sb
