#pragma once
// The background music: played once, not looped, when the component starts, on the music
// bus so the player sets its volume apart from the effects.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace game {

class BGMCtrl : public sb::Component {
    SB_COMPONENT(BGMCtrl)
  public:
    sb::AudioClipRef sfx;
    sb::Ref<sb::AudioSource> AS;

    void onStart() override;
    // The music belongs to its scene: it stops when the scene is replaced (the title's theme
    // does not run on under the battle), and a new game's scene starts its own.
    void onDestroy() override;

  private:
    bool started_ = false;
};

}  // namespace game
