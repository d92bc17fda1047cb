/*
 * Asks the physics world how far the body must move to leave static scenery, then shifts this
 * object by the horizontal part of the answer.
 */
#include "game/player/SceneryResolve.h"

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsService.h"

namespace game {

void SceneryResolve::describe(sb::TypeBuilder<SceneryResolve>& t) {
    t.field("Body", &SceneryResolve::Body);
}

// Runs after the frame's updates, so the character has already walked.
void SceneryResolve::onLateUpdate() {
    const sb::CapsuleCollider* body = Body.get();
    sb::PhysicsService* physics = scene().service<sb::PhysicsService>();
    if (!body || !body->isActiveAndEnabled() || !physics) return;
    const sb::Transform& at = body->transform();
    const glm::vec3 push = physics->world().staticPushOut(
        body->shapeDesc(), at.lossyScale(), at.position(), at.rotation(), {0.0f, 1.0f, 0.0f});
    // The vertical part is ignored, so a push of (0, 0.02, 0) moves nothing.
    if (push.x == 0.0f && push.z == 0.0f) return;
    // The push is measured at Body but applied to this object, so Body has to move along with this
    // object for it to come clear.
    transform().setPosition(transform().position() + glm::vec3(push.x, 0.0f, push.z));
}

}  // namespace game
