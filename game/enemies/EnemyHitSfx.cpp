/*
 * Plays the hit sound once per contact tagged as a player's bullet, at volume scale 2.
 */
#include "game/enemies/EnemyHitSfx.h"

#include "game/player/PlayerNames.h"

namespace game {

void EnemyHitSfx::describe(sb::TypeBuilder<EnemyHitSfx>& t) {
    t.field("sfx", &EnemyHitSfx::sfx).field("AS", &EnemyHitSfx::AS);
}

void EnemyHitSfx::onContact(const sb::Contact& contact) {
    if (contact.otherTag == tag::kBullet && AS) AS->playOneShot(sfx, 2.0f);
}

}  // namespace game
