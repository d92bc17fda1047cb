#include "game/enemies/EnemyDieSfx.h"

namespace game {

namespace {
constexpr float kDelay = 3.0f;  // seconds from a frame to the sound it asks for
}  // namespace

void EnemyDieSfx::describe(sb::TypeBuilder<EnemyDieSfx>& t) {
    t.field("sfx", &EnemyDieSfx::sfx).field("AS", &EnemyDieSfx::AS);
    t.operation("explosionsfx", &EnemyDieSfx::explosionsfx);
}

void EnemyDieSfx::onUpdate() {
    // One request per frame; the sound drops them all, so it comes kDelay
    // seconds after the object's first frame and then every kDelay plus a frame.
    invoke("explosionsfx", kDelay);
}

void EnemyDieSfx::explosionsfx() {
    if (AS) AS->playOneShot(sfx, 5.0f);
    cancelInvoke("explosionsfx");
}

}  // namespace game
