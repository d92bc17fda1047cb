#pragma once
#include "game/player/VirtualStick.h"

namespace game {

// The movement stick: two axes, read by zt_ControllerExample.
class zt_Joystick : public VirtualStick {
    SB_COMPONENT(zt_Joystick)
  public:
    using VirtualStick::Vertical;
};

}  // namespace game
