/*
 * Each update copies the reference's world y and sets z to 0, leaving x alone; without a reference
 * the object stays where it is.
 */
#include "game/player/HandleLimit.h"

namespace game {

void HandleLimit::describe(sb::TypeBuilder<HandleLimit>& t) {
    t.field("OR", &HandleLimit::OR);
}

void HandleLimit::onUpdate() {
    if (!OR) return;
    glm::vec3 p = transform().position();
    transform().setPosition(glm::vec3(p.x, OR->transform().position().y, 0.0f));
}

}  // namespace game
