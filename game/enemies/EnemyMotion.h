#pragma once
// The chasing step shared by the ground enemies and the gate minion.
#include "engine/core/Transform.h"

namespace game {

// Turns the mover at once to face the target at the mover's own height (a level
// look, about the vertical axis only), then steps speed * dt units along its new
// forward axis. A target straight above or below keeps the old facing.
void chaseStep(sb::Transform& mover, const glm::vec3& target, float speed, float dt);

}  // namespace game
