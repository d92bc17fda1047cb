#pragma once
// Turns the camera rig about its own up axis by the camera stick.
#include "engine/core/Component.h"
#include "game/player/cm_Joystick.h"

namespace game {

class CameraCtrl2 : public sb::Component {
    SB_COMPONENT(CameraCtrl2)
  public:
    void onUpdate() override;

  private:
    sb::Ref<cm_Joystick> CameraJoystick;
    // Degrees per frame per unit of axis. Deliberately per frame, not per second:
    // the turn rate grows with the frame rate.
    float Speed = 5.0f;
};

}  // namespace game
