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
};

}  // namespace game
