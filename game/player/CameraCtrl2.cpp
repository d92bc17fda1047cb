#include "game/player/CameraCtrl2.h"

#include "engine/math/VectorMath.h"

namespace game {

void CameraCtrl2::describe(sb::TypeBuilder<CameraCtrl2>& t) {
    t.field("CameraJoystick", &CameraCtrl2::CameraJoystick).field("Speed", &CameraCtrl2::Speed);
}

void CameraCtrl2::onUpdate() {
    if (!CameraJoystick) return;
    float h = CameraJoystick->Horizontal();
    transform().rotate(sb::math::kUp, Speed * h, sb::Space::Self);
}

}  // namespace game
