/*
 * Plays the clip once for each reported contact whose other side carries the bullet tag, provided
 * an audio source is set.
 */
#include "game/stages/BoxHitSfx.h"

#include "game/player/PlayerNames.h"

namespace game {

void BoxHitSfx::describe(sb::TypeBuilder<BoxHitSfx>& t) {
    t.field("sfx", &BoxHitSfx::sfx).field("AS", &BoxHitSfx::AS);
}

void BoxHitSfx::onContact(const sb::Contact& contact) {
    if (contact.otherTag == tag::kBullet && AS) AS->playOneShot(sfx, 2.0f);
}

}  // namespace game
