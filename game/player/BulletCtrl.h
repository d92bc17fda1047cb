#pragma once
// The player's bullet: pushed forward once before its first frame, then moved by
// physics; bursts with its effects on walls, enemy bodies and enemy shields.
// What it does to a target is the target's business (it reacts to "BULLET").
#include "engine/core/Component.h"

namespace game {

class BulletCtrl : public sb::Component {
    SB_COMPONENT(BulletCtrl)
  public:
    int damage = 10;      // read by nothing: targets apply their own per-hit amounts
    float speed = 10.0f;  // launch force; leaves at speed * 0.02 / mass units per second
    sb::TemplateRef PlayerBulletDead;   // hit effect
    sb::TemplateRef PlayerBulletDead2;  // second hit effect
    sb::TemplateRef PlayerBulletDead3;  // effect of a hit on an enemy shield

    void onStart() override;
    void onContact(const sb::Contact& contact) override;

  private:
    void DestroyEffect();
    void DestroyEffect2();
};

}  // namespace game
