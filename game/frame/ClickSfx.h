#pragma once
// The click of an interface button: bound by the scene before the button's own operations
// (Button.onClick: ".../ClickSfx.Click", then the rest).
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace game {

class ClickSfx : public sb::Component {
    SB_COMPONENT(ClickSfx)
  public:
    sb::AudioClipRef sfx;
    sb::Ref<sb::AudioSource> AS;  // plays sfx

  private:
    void Click();
};

}  // namespace game
