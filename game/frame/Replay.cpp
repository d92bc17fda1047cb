/*
 * Loads the battle scene as soon as its operation is called, and keeps no state of its own.
 */
#include "game/frame/Replay.h"

#include "engine/core/Engine.h"

namespace game {

void Replay::describe(sb::TypeBuilder<Replay>& t) {
    t.operation("OnRestartClick", &Replay::OnRestartClick);
}

void Replay::OnRestartClick() {
    engine().loadScene("Ingame");
}

}  // namespace game
