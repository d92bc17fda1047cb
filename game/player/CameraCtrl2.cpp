#include "game/player/CameraCtrl2.h"

#include "engine/core/Time.h"
#include "engine/math/VectorMath.h"

namespace game {

void CameraCtrl2::describe(sb::TypeBuilder<CameraCtrl2>& t) {
    t.field("CameraJoystick", &CameraCtrl2::CameraJoystick).field("Speed", &CameraCtrl2::Speed);
}

void CameraCtrl2::onUpdate() {
    if (!CameraJoystick) return;
    const float h = CameraJoystick->Horizontal();
    // Per second, not per frame: phones' frame rates wander, and a thumb held still should
    // turn the view at one speed. At 60 frames/s this is exactly Speed x h a frame.
    const float frames = time().deltaTime / kReferenceFrame;
    transform().rotate(sb::math::kUp, Speed * h * frames, sb::Space::Self);
}

}  // namespace game
