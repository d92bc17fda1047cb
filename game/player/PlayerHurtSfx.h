#pragma once
// The player's cry of pain: sounds in the frame that the HP of the PlayerCtrl on the same
// object has fallen, unless the fall ended the player (the game-over sound takes over).
// Several hits in one frame sound once.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace game {

class PlayerHurtSfx : public sb::Component {
    SB_COMPONENT(PlayerHurtSfx)
  public:
    sb::AudioClipRef sfx;
    sb::Ref<sb::AudioSource> AS;  // plays sfx

    void onStart() override;
    void onUpdate() override;

  private:
    float lastHP_ = 0.0f;
};

}  // namespace game
