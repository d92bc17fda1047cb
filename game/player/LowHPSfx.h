#pragma once
// The low-HP warning heard beside the red vignette: while the HP of the PlayerCtrl on the
// same object is above 0 and at most `threshold`, its sound repeats every `period` seconds,
// the first at once.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace game {

class LowHPSfx : public sb::Component {
    SB_COMPONENT(LowHPSfx)
  public:
    sb::AudioClipRef sfx;
    sb::Ref<sb::AudioSource> AS;  // plays sfx
    float threshold = 0.3f;       // the HP at which the vignette shows
    float period = 1.2f;          // seconds between warnings

    void onUpdate() override;

  private:
    float untilNext_ = 0.0f;
};

}  // namespace game
