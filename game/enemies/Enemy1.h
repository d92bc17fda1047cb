#pragma once
// Ground enemy type 1: the gunner. Five hits kill it; its gun (EnemyAttackCtrl) fires by itself
// within 3.5 units.
#include "game/enemies/GroundEnemy.h"

namespace game {

class Enemy1 : public GroundEnemy {
    SB_COMPONENT(Enemy1)
  public:
    Enemy1();
    float AttackSpeed = 0.0f;  // set on the template; no code reads it

  protected:
    void whileDead() override;
};

}  // namespace game
