#pragma once
#include "game/player/VirtualStick.h"

namespace game {

// The camera stick: the horizontal axis only, read by CameraCtrl2.
class cm_Joystick : public VirtualStick {
    SB_COMPONENT(cm_Joystick)
};

}  // namespace game
