#pragma once
// Turns the camera rig about its own up axis by the camera stick.
#include "engine/core/Component.h"
#include "game/player/cm_Joystick.h"

namespace game {

class CameraCtrl2 : public sb::Component {
    SB_COMPONENT(CameraCtrl2)
  public:
    // A frame at 60 frames/s; the turn is Speed x axis degrees in a frame of this length and
    // scales with the frame time, so the same thumb turns the view as fast at any frame rate.
    static constexpr float kReferenceFrame = 1.0f / 60.0f;  // seconds

    void onUpdate() override;

  private:
    sb::Ref<cm_Joystick> CameraJoystick;
    // Degrees per unit of axis in a 1/60 s frame: Speed x 60 degrees per second.
    float Speed = 5.0f;
};

}  // namespace game
