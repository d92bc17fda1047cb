#pragma once
// The game-over interface's restart button: a fresh "Ingame" at once.
#include "engine/core/Component.h"

namespace game {

class Replay : public sb::Component {
    SB_COMPONENT(Replay)
  public:
    void OnRestartClick();
};

}  // namespace game
