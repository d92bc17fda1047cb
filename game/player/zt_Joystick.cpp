/*
 * Registers the shared stick fields plus a readable vertical axis.
 */
#include "game/player/zt_Joystick.h"

namespace game {

void zt_Joystick::describe(sb::TypeBuilder<zt_Joystick>& t) {
    describeStick(t);
    t.property("Vertical", [](const zt_Joystick& c) { return c.Vertical(); });
}

}  // namespace game
