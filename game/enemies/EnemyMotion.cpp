/*
 * Turns the mover first and steps second, so the step follows the new facing.
 */
#include "game/enemies/EnemyMotion.h"

#include "engine/math/VectorMath.h"

namespace game {

void chaseStep(sb::Transform& mover, const glm::vec3& target, float speed, float dt) {
    const glm::vec3 position = mover.position();
    const glm::vec3 level(target.x, position.y, target.z);
    const glm::vec3 direction = level - position;
    // A zero direction has no facing to compute, hence the test.
    if (glm::dot(direction, direction) > 0.0f) mover.setRotation(sb::math::lookRotation(direction));
    mover.setPosition(position + mover.forward() * (speed * dt));
}

}  // namespace game
