/*
 * Turns the parent's movement between two physics steps into an opposite force on the bone.
 * onStart picks the parent and one body to push, and onPhysicsStep measures the movement, pushes,
 * then stores the position for the next step.
 */
#include "game/player/HairTail.h"

#include "engine/math/VectorMath.h"

namespace game {

void HairTail::describe(sb::TypeBuilder<HairTail>& t) {
    t.field("parentTransform", &HairTail::parentTransform)
        .field("boneRigidbody", &HairTail::boneRigidbody)
        .field("prevFrameParentPosition", &HairTail::prevFrameParentPosition)
        .field("power", &HairTail::power)
        .field("clampDist", &HairTail::clampDist);
}

void HairTail::onStart() {
    sb::Transform* parent = transform().parent();
    parentTransform = parent ? &parent->gameObject() : nullptr;
    // Without this the first step would measure from the world origin and push the bone for a move
    // that never happened.
    if (parentTransform) prevFrameParentPosition = parentTransform->transform().position();
    boneLink = gameObject().getComponent<sb::SwingBone>();
    if (!boneLink) boneRigidbody = gameObject().getComponent<sb::Rigidbody>();
}

void HairTail::onPhysicsStep() {
    if (!parentTransform) return;
    glm::vec3 now = parentTransform->transform().position();
    // Previous minus now points against the movement. With clampDist at 0.03, a parent that moves
    // 0.5 in one step counts as 0.03, so a sudden jump gives no outsized kick.
    glm::vec3 d = sb::math::clampLength(prevFrameParentPosition - now, clampDist);
    if (boneLink) {
        boneLink->addForce(d * power);
    } else if (boneRigidbody) {
        boneRigidbody->addForce(d * power);
    }
    // Stored unclamped, so movement beyond the clamp is dropped instead of carried into later
    // steps.
    prevFrameParentPosition = now;
}

}  // namespace game
