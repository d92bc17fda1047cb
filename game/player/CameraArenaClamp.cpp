#include "game/player/CameraArenaClamp.h"

#include <algorithm>

namespace game {

void CameraArenaClamp::describe(sb::TypeBuilder<CameraArenaClamp>& t) {
    t.field("min", &CameraArenaClamp::min).field("max", &CameraArenaClamp::max);
}

void CameraArenaClamp::onStart() {
    offset = transform().localPosition();
}

// Runs after the frame's updates, so the rig has already walked and turned.
void CameraArenaClamp::onLateUpdate() {
    transform().setLocalPosition(offset);
    const glm::vec3 p = transform().position();
    const glm::vec3 inside(std::clamp(p.x, min.x, max.x), p.y, std::clamp(p.z, min.z, max.z));
    if (inside != p) transform().setPosition(inside);
}

}  // namespace game
