/*
 * Projects a point ahead of the muzzle through the main camera, late in the frame, and moves the
 * interface element to that pixel. Hiding changes only the image's alpha, so the object stays
 * active and a later frame can show the mark again.
 */
#include "game/player/AimMark.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/world/Camera.h"
#include "game/player/PlayerNames.h"

namespace game {

void AimMark::describe(sb::TypeBuilder<AimMark>& t) {
    t.field("muzzle", &AimMark::muzzle).field("distance", &AimMark::distance);
}

void AimMark::onStart() {
    sb::GameObject* tavi = scene().find(std::string(object::kTavi));
    player_ = tavi ? tavi->getComponent<PlayerCtrl>() : nullptr;
    // Kept so that show can bring back a translucent mark as it was: an alpha of 0.6 returns to
    // 0.6, not to 1.
    if (auto* image = gameObject().getComponent<sb::Image>()) alpha_ = image->color.a;
}

void AimMark::show(bool visible) {
    if (auto* image = gameObject().getComponent<sb::Image>())
        image->color.a = visible ? alpha_ : 0.0f;
}

void AimMark::onLateUpdate() {
    sb::Camera* camera = sb::Camera::main(scene());
    sb::GameObject* from = muzzle.get();
    // If no PlayerCtrl was found, the death test is skipped and the mark still shows.
    if (!camera || !from || (player_ && player_->HP <= 0.0f)) {
        show(false);
        return;
    }
    const sb::Transform& m = from->transform();
    const glm::vec3 screen = camera->worldToScreenPoint(m.position() + m.forward() * distance);
    // Written as a negation so that a depth that is not a number also hides the mark.
    if (!(screen.z > 0.0f)) {
        show(false);
        return;
    }
    show(true);
    // An overlay element's position is its pivot's screen pixel.
    transform().setPosition({screen.x, screen.y, 0.0f});
}

}  // namespace game
