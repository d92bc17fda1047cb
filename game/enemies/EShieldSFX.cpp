#include "game/enemies/EShieldSFX.h"

namespace game {

namespace {
constexpr float kDelay = 5.0f;  // seconds from a frame to the sound it asks for
}  // namespace

void EShieldSFX::describe(sb::TypeBuilder<EShieldSFX>& t) {
    t.field("sfx", &EShieldSFX::sfx).field("AS", &EShieldSFX::AS);
    t.operation("playsfx", &EShieldSFX::playsfx);
}

void EShieldSFX::onUpdate() {
    // One request per frame; the sound drops them all, so it comes kDelay
    // seconds after the object's first frame and then every kDelay plus a frame.
    invoke("playsfx", kDelay);
}

void EShieldSFX::playsfx() {
    if (AS) AS->playOneShot(sfx, 2.0f);
    cancelInvoke("playsfx");
}

}  // namespace game
