#pragma once
// Raises the player's shield for 5 seconds on the shield button's click. While it
// is up, the basic enemy bullet's template carries no damage, so bullets spawned
// meanwhile are harmless wherever they land; bullets keep their spawn value.
#include "engine/core/Component.h"

namespace game {

class ShieldCtrl : public sb::Component {
    SB_COMPONENT(ShieldCtrl)
  public:
    sb::TemplateRef SBE;             // effect as the shield goes up
    sb::TemplateRef SDE;             // effect as it drops
    sb::Ref<sb::GameObject> Shield;  // the shield collider, tagged "SHIELD"
    sb::Ref<sb::GameObject> Player;  // replaced at start by "PlayerCenter"
    sb::TemplateRef E1B;             // the basic enemy bullet's template

    void onStart() override;
    void Onclick();

  private:
    sb::Routine ShieldActive();
    void setBulletDamage(float damage);
};

}  // namespace game
