#pragma once
// The type-3 enemy's bullet: the basic bullet's behaviour, with a Damage that
// only its template sets.
#include "game/enemies/EnemyBulletCtrl.h"

namespace game {

class Enemy3BulletCtrl : public EnemyBulletCtrl {
    SB_COMPONENT(Enemy3BulletCtrl)
};

}  // namespace game
