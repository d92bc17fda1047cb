#pragma once
// Ground enemy type 4: the heavy shield bearer. Fifteen hits kill it; below 3.5 units it raises its
// shield.
#include "game/enemies/GroundEnemy.h"

namespace game {

class Enemy4 : public GroundEnemy {
    SB_COMPONENT(Enemy4)
  public:
    Enemy4();
    float ShieldSpeed = 0.0f;  // set on the template; no code reads it
};

}  // namespace game
