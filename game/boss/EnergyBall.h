#pragma once
// One energy ball of the boss's third attack. It stays where it was placed; on
// touching the player it bursts and costs them 0.2 HP, on touching the shield it
// bursts harmlessly (also when it touches both at once), and after 4 s it bursts by itself.
#include "engine/core/Component.h"

namespace game {

class EnergyBall : public sb::Component {
    SB_COMPONENT(EnergyBall)
  public:
    sb::Ref<sb::GameObject> PC;  // replaced at start by "Tavi", carrying PlayerCtrl
    sb::TemplateRef EBDead;      // burst effect; may be empty

    void onStart() override;
    void onContact(const sb::Contact& contact) override;

  protected:
    void DestroyEffect();

  private:
    void NDead();
    bool playerShielded() const;

    bool burst_ = false;  // it has touched the player or the shield already
};

}  // namespace game
