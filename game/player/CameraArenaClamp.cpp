/*
 * Works out the camera's place afresh every frame from its offset in the rig, holds it within the
 * arena in x and z, and raises it by how far it was held in. Aiming comes last because it depends
 * on the final position.
 */
#include "game/player/CameraArenaClamp.h"

#include <algorithm>

namespace game {

void CameraArenaClamp::describe(sb::TypeBuilder<CameraArenaClamp>& t) {
    t.field("min", &CameraArenaClamp::min)
        .field("max", &CameraArenaClamp::max)
        .field("aimAtFocus", &CameraArenaClamp::aimAtFocus)
        .field("focus", &CameraArenaClamp::focus)
        .field("riseAtWall", &CameraArenaClamp::riseAtWall);
}

void CameraArenaClamp::onStart() {
    offset = transform().localPosition();
}

// Runs after the frame's updates, so the rig has already walked and turned.
void CameraArenaClamp::onLateUpdate() {
    sb::Transform& t = transform();
    // Starting from the stored offset keeps the previous frame's clamp and rise from adding up.
    t.setLocalPosition(offset);
    const glm::vec3 p = t.position();
    // Each min must not exceed its max in x and z, as std::clamp requires.
    glm::vec3 inside(std::clamp(p.x, min.x, max.x), p.y, std::clamp(p.z, min.z, max.z));
    if (inside != p) {
        // Held in by 3 in x and 4 in z gives 5, so a riseAtWall of 0.5 lifts the camera by 2.5.
        const float heldIn = glm::length(glm::vec2(p.x - inside.x, p.z - inside.z));
        inside.y += heldIn * riseAtWall;
        t.setPosition(inside);
    }
    if (!aimAtFocus) return;
    // Without a parent, focus is taken as a point in the world.
    const sb::Transform* rig = t.parent();
    t.lookAt(rig ? rig->transformPoint(focus) : focus);
}

}  // namespace game
