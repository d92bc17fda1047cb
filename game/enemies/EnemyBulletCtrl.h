#pragma once
// The basic enemy bullet: launched once along its forward axis, it costs the
// player Damage HP on touching them and bursts on the player, their shield or a
// wall. Damage is copied from the template at spawn; the player's shield writes
// the template's value (0.11 down, 0 up).
#include "engine/core/Component.h"

namespace game {

class EnemyBulletCtrl : public sb::Component {
    SB_COMPONENT(EnemyBulletCtrl)
  public:
    float Damage = 10.0f;  // HP the player loses on contact
    float speed = 10.0f;   // launch force; leaves at speed * 0.02 / mass units per second
    sb::TemplateRef EnemyBulletDead;        // effect where it hits the player or a wall
    sb::TemplateRef EnemyBulletDeadShield;  // effect where the shield stops it
    sb::Ref<sb::GameObject> PC;             // "Tavi", carrying PlayerCtrl; set at start

    void onStart() override;
    void onContact(const sb::Contact& contact) override;

  protected:
    void DestroyEffect();
    void DestroyEffectShield();
};

}  // namespace game
