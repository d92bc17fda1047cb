/*
 * Plays its clip once at start, at the volume set in the data, and stays silent without a source.
 */
#include "game/frame/SpawnSfx.h"

namespace game {

void SpawnSfx::describe(sb::TypeBuilder<SpawnSfx>& t) {
    t.field("sfx", &SpawnSfx::sfx).field("AS", &SpawnSfx::AS).field("volume", &SpawnSfx::volume);
}

void SpawnSfx::onStart() {
    if (AS) AS->playOneShot(sfx, volume);
}

}  // namespace game
