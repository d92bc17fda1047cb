/*
 * Counts down between warnings while HP is low and zeroes the countdown whenever it is not.
 */
#include "game/player/LowHPSfx.h"

#include "engine/core/Time.h"
#include "game/player/PlayerCtrl.h"

namespace game {

void LowHPSfx::describe(sb::TypeBuilder<LowHPSfx>& t) {
    t.field("sfx", &LowHPSfx::sfx)
        .field("AS", &LowHPSfx::AS)
        .field("threshold", &LowHPSfx::threshold)
        .field("period", &LowHPSfx::period);
}

void LowHPSfx::onUpdate() {
    auto* player = gameObject().getComponent<PlayerCtrl>();
    const bool low = player && player->HP > 0.0f && player->HP <= threshold;
    if (!low) {
        untilNext_ = 0.0f;  // the next time HP runs low warns at once
        return;
    }
    // From 0 the first low frame already brings this to 0 or below, so the sound plays in that
    // frame.
    untilNext_ -= time().deltaTime;
    if (untilNext_ > 0.0f) return;
    if (AS) AS->playOneShot(sfx, 2.0f);
    // Set afresh, not added to the overshoot, so the gap is the period rounded up to a whole
    // frame.
    untilNext_ = period;
}

}  // namespace game
