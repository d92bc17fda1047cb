/*
 * Turns collider components into shape descriptions and tells the PhysicsService when an object's
 * set of colliders changes. Switching a collider on or off only marks the object; the service
 * regathers the colliders at the next step or body query and calls shapeDesc() when it builds the
 * body.
 */
#include "engine/physics/Collider.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsService.h"

namespace sb {

void Collider::setTrigger(bool trigger) {
    isTrigger_ = trigger;
    PhysicsService* s = scene().service<PhysicsService>();
    if (!s) return;
    // The index is -1 while this collider is switched off; the stored flag is then read when a
    // body is next built with it.
    const int index = s->colliderIndex(*this);
    if (index >= 0) s->world().setColliderTrigger(s->bodyOf(gameObject()), index, trigger);
}

void Collider::onEnable() {
    if (PhysicsService* s = scene().service<PhysicsService>()) s->markChanged(gameObject());
}

void Collider::onDisable() {
    if (PhysicsService* s = scene().service<PhysicsService>()) s->markChanged(gameObject());
}

void Collider::onDestroy() {
    // Not just marked: the service's entry holds raw collider pointers, which must not outlive
    // this component.
    if (PhysicsService* s = scene().service<PhysicsService>()) s->forget(gameObject());
}

physics::ColliderDesc BoxCollider::shapeDesc() const {
    return physics::ColliderDesc::box(size, center);
}

physics::ColliderDesc SphereCollider::shapeDesc() const {
    return physics::ColliderDesc::sphere(radius, center);
}

physics::ColliderDesc CapsuleCollider::shapeDesc() const {
    // Values other than 0 and 2 fall back to Y, so 1 and 7 give the same upright capsule.
    const physics::Axis axis = direction == 0   ? physics::Axis::X
                               : direction == 2 ? physics::Axis::Z
                                                : physics::Axis::Y;
    return physics::ColliderDesc::capsule(radius, height, axis, center);
}

void BoxCollider::describe(TypeBuilder<BoxCollider>& t) {
    describeCommon(t);
    t.field("size", &BoxCollider::size, above(0));
}

void SphereCollider::describe(TypeBuilder<SphereCollider>& t) {
    describeCommon(t);
    t.field("radius", &SphereCollider::radius, above(0));
}

void CapsuleCollider::describe(TypeBuilder<CapsuleCollider>& t) {
    describeCommon(t);
    t.field("radius", &CapsuleCollider::radius, above(0))
        .field("height", &CapsuleCollider::height, atLeast(0))
        .field("direction", &CapsuleCollider::direction);
}

}  // namespace sb
