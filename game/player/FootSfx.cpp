/*
 * Plays one clip through the linked audio source each time the FootStep operation is called; with
 * no source linked, the call does nothing.
 */
#include "game/player/FootSfx.h"

namespace game {

void FootSfx::describe(sb::TypeBuilder<FootSfx>& t) {
    t.field("sfx", &FootSfx::sfx).field("AS", &FootSfx::AS);
    t.operation("FootStep", &FootSfx::FootStep);
}

void FootSfx::FootStep() {
    if (AS) AS->playOneShot(sfx, 1.0f);
}

}  // namespace game
