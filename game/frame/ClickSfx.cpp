/*
 * Plays the click sound when its operation is called by name, and does nothing when no audio
 * source is set.
 */
#include "game/frame/ClickSfx.h"

namespace game {

void ClickSfx::describe(sb::TypeBuilder<ClickSfx>& t) {
    t.field("sfx", &ClickSfx::sfx).field("AS", &ClickSfx::AS);
    t.operation("Click", &ClickSfx::Click);
}

void ClickSfx::Click() {
    if (AS) AS->playOneShot(sfx, 1.0f);
}

}  // namespace game
