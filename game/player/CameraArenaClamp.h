#pragma once
// Keeps the camera inside the arena and the view readable at its walls.
//
// The camera rides over the character's shoulder, looking at a point ahead of the character
// (`focus`, in the rig's own axes). When the character backs against a wall, the camera would
// stand behind it and see nothing but the wall; instead it stops at the wall's inner side and
// rises by `riseAtWall` for every unit it was held in, still looking at the focus. The view
// then tips down over the character onto the lit floor ahead, so the character and the
// enemies in front of it stay in sight against the floor rather than against a dark wall.
// The move is continuous: the view slides, it never jumps.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace game {

class CameraArenaClamp : public sb::Component {
    SB_COMPONENT(CameraArenaClamp)
  public:
    glm::vec3 min{-1e6f};     // low corner of where the camera may stand (x and z used)
    glm::vec3 max{1e6f};      // high corner
    bool aimAtFocus = false;  // false: the camera keeps the rotation the scene gives it
    glm::vec3 focus{0.0f};    // where the camera looks, in the rig's axes (units)
    float riseAtWall = 0.0f;  // units of rise per unit the wall holds the camera in

    void onStart() override;
    void onLateUpdate() override;

  private:
    glm::vec3 offset{0.0f};  // where the scene puts the camera in the rig
};

}  // namespace game
