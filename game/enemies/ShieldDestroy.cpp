/*
 * Schedules the object's removal once at start, so contacts only add sound and neither shorten nor
 * extend its life.
 */
#include "game/enemies/ShieldDestroy.h"

#include "game/player/PlayerNames.h"

namespace game {

namespace {
constexpr float kLifetime = 5.0f;  // seconds
}  // namespace

void ShieldDestroy::describe(sb::TypeBuilder<ShieldDestroy>& t) {
    t.field("sfx", &ShieldDestroy::sfx).field("AS", &ShieldDestroy::AS);
}

void ShieldDestroy::onStart() {
    destroy(gameObject(), kLifetime);
}

void ShieldDestroy::onContact(const sb::Contact& contact) {
    // Contacts with other tags stay silent, as does a shield without a source.
    if (contact.otherTag == tag::kBullet && AS) AS->playOneShot(sfx, 2.0f);
}

}  // namespace game
