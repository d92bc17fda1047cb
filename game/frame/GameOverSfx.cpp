/*
 * Plays its clip once at start with a volume scale of 3, and stays silent without a source.
 */
#include "game/frame/GameOverSfx.h"

namespace game {

void GameOverSfx::describe(sb::TypeBuilder<GameOverSfx>& t) {
    t.field("sfx", &GameOverSfx::sfx).field("AS", &GameOverSfx::AS);
}

void GameOverSfx::onStart() {
    if (AS) AS->playOneShot(sfx, 3.0f);
}

}  // namespace game
