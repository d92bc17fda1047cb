#pragma once
// Ground enemy type 3: the heavy gunner on a box collider. Six hits kill it; below 4.7 units its
// attack clip fires Enemy3AttackCtrl2.
#include "game/enemies/GroundEnemy.h"

namespace game {

class Enemy3 : public GroundEnemy {
    SB_COMPONENT(Enemy3)
  public:
    Enemy3();
    float AttackSpeed = 0.0f;  // set on the template; no code reads it
};

}  // namespace game
