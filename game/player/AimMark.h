#pragma once
// Shows where shots go: a mark on the screen over the point `distance` ahead of the muzzle
// along its forward axis, the line every shot leaves on. Sits on an interface element of an
// overlay canvas, whose position is in screen pixels; hidden while that point is behind the
// camera and once the player is dead.
#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "game/player/PlayerCtrl.h"

namespace game {

class AimMark : public sb::Component {
    SB_COMPONENT(AimMark)
  public:
    sb::Ref<sb::GameObject> muzzle;  // where shots leave, along its forward axis
    float distance = 14.0f;          // units ahead of the muzzle: a fighting range

    void onStart() override;
    void onLateUpdate() override;

  private:
    void show(bool visible);

    sb::Ref<PlayerCtrl> player_;  // on "Tavi", found at start
    float alpha_ = 1.0f;          // the image's alpha as the scene set it
};

}  // namespace game
