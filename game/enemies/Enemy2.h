#pragma once
// Ground enemy type 2: a shield bearer. Ten hits kill it; below 3 units its shield clip raises an
// EnemyShieldCtrl shield.
#include "game/enemies/GroundEnemy.h"

namespace game {

class Enemy2 : public GroundEnemy {
    SB_COMPONENT(Enemy2)
  public:
    Enemy2();
    float ShieldSpeed = 0.0f;  // set on the template; no code reads it
};

}  // namespace game
