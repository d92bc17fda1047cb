#pragma once
// Plays its sound once when its object comes into the scene: the shot leaving the muzzle,
// the shield going up and down, a box or an enemy blowing up. Sits on the spawned template,
// so the controller that spawns it needs no sound of its own.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace game {

class SpawnSfx : public sb::Component {
    SB_COMPONENT(SpawnSfx)
  public:
    sb::AudioClipRef sfx;
    sb::Ref<sb::AudioSource> AS;  // plays sfx
    float volume = 1.0f;          // volume scale of the play

    void onStart() override;
};

}  // namespace game
