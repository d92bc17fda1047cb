#pragma once
// Raises a shield-bearing enemy's shield: each ActiveShield call of the shield
// clip spawns a free-standing shield and its companion at ShieldPos. The shield
// removes itself (ShieldDestroy); nothing here keeps the copies.
#include "engine/core/Component.h"

namespace game {

class EnemyShieldCtrl : public sb::Component {
    SB_COMPONENT(EnemyShieldCtrl)
  public:
    sb::TemplateRef EShield;            // the shield
    sb::TemplateRef ESD;                // spawned with it, at the same place
    sb::Ref<sb::GameObject> ShieldPos;  // the shield point
    sb::Ref<sb::GameObject> Player;     // replaced at start: "PlayerCenter"; unread

    void onStart() override;

  private:
    void ActiveShield();
};

}  // namespace game
