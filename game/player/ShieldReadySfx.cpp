#include "game/player/ShieldReadySfx.h"

#include "game/player/ShieldCooltime.h"

namespace game {

void ShieldReadySfx::describe(sb::TypeBuilder<ShieldReadySfx>& t) {
    t.field("sfx", &ShieldReadySfx::sfx).field("AS", &ShieldReadySfx::AS);
}

void ShieldReadySfx::onLateUpdate() {
    auto* cooltime = gameObject().getComponent<ShieldCooltime>();
    // The cool-down switches the button off while it runs and on again when it ends.
    const bool cooling =
        cooltime && cooltime->isClicked && cooltime->button && !cooltime->button->enabled();
    if (wasCooling_ && !cooling && AS) AS->playOneShot(sfx, 2.0f);
    wasCooling_ = cooling;
}

}  // namespace game
