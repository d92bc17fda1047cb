#pragma once
// The scene's ears: spatial sounds are panned and attenuated from this object's position,
// with its right axis as the listener's right. Put it on the camera, so what is on the left of
// the screen is heard on the left. Without one, every sound plays centred.
#include "engine/core/Component.h"

namespace sb {

class AudioListener : public Component {
    SB_COMPONENT(AudioListener)
  public:
    // Follows the object after the frame's movement (and the camera's late turn).
    void onLateUpdate() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    void release();
};

}  // namespace sb
