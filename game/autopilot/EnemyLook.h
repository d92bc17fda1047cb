#pragma once
// What the autopilot and the player models make of an enemy from the outside: its
// kind, whether it still stands, whether it has seen the player, how near the player
// may come before it wakes, how fast it runs, and how full its bar is.
namespace sb {
class GameObject;
}

namespace game::autopilot {

struct EnemyLook {
    bool live = false;
    bool awake = false;
    int type = 0;            // 1 to 4 ground enemies, 5 the gate minion
    float findRange = 0.0f;  // how near the player may come before it wakes
    float speed = 0.0f;      // how fast it chases
    float bar = 1.0f;        // its bar's fill
};

// A ground enemy or gate minion ("Enemy1".."Enemy5"); not live for anything else.
EnemyLook lookAtEnemy(const sb::GameObject& o);

}  // namespace game::autopilot
