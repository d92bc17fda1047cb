#pragma once
// The game-over sound: played once when the component first starts (its object is switched on at
// the player's death); switching it off and on again does not replay it.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace game {

class GameOverSfx : public sb::Component {
    SB_COMPONENT(GameOverSfx)
  public:
    sb::AudioClipRef sfx;
    sb::Ref<sb::AudioSource> AS;

    void onStart() override;
};

}  // namespace game
