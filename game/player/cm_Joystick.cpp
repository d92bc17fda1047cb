/*
 * Registers the fields shared by both sticks and adds none.
 */
#include "game/player/cm_Joystick.h"

namespace game {

void cm_Joystick::describe(sb::TypeBuilder<cm_Joystick>& t) {
    describeStick(t);
}

}  // namespace game
