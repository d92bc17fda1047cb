/*
 * Plays one footstep at volume scale 1 per FootSfx call, or nothing when AS is empty.
 */
#include "game/enemies/EnemyFootSfx.h"

namespace game {

void EnemyFootSfx::describe(sb::TypeBuilder<EnemyFootSfx>& t) {
    t.field("sfx", &EnemyFootSfx::sfx).field("AS", &EnemyFootSfx::AS);
    t.operation("FootSfx", &EnemyFootSfx::FootSfx);
}

void EnemyFootSfx::FootSfx() {
    if (AS) AS->playOneShot(sfx, 1.0f);
}

}  // namespace game
