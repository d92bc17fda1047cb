/*
 * Compares HP with the value kept from the previous update and cries out on a fall that leaves it
 * above 0.
 */
#include "game/player/PlayerHurtSfx.h"

#include "game/player/PlayerCtrl.h"

namespace game {

void PlayerHurtSfx::describe(sb::TypeBuilder<PlayerHurtSfx>& t) {
    t.field("sfx", &PlayerHurtSfx::sfx).field("AS", &PlayerHurtSfx::AS);
}

void PlayerHurtSfx::onStart() {
    // Otherwise lastHP_ would stay 0 and a hit landing before the first update would go unheard.
    if (auto* player = gameObject().getComponent<PlayerCtrl>()) lastHP_ = player->HP;
}

void PlayerHurtSfx::onUpdate() {
    auto* player = gameObject().getComponent<PlayerCtrl>();
    if (!player) return;
    if (player->HP < lastHP_ && player->HP > 0.0f && AS) AS->playOneShot(sfx, 2.0f);
    // Stored on every update, after a rise too, so the next fall is measured from the present HP.
    lastHP_ = player->HP;
}

}  // namespace game
