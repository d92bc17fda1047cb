#pragma once
// Keeps the camera inside the arena. When the character backs against a wall, the camera
// riding behind the rig would stand outside and see nothing but the wall; instead it stops
// at the wall's inner side, at its height, and still looks ahead over the character. The
// stop is continuous: the view slides, it never jumps.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace game {

class CameraArenaClamp : public sb::Component {
    SB_COMPONENT(CameraArenaClamp)
  public:
    glm::vec3 min{-1e6f};  // low corner of where the camera may stand (x and z used)
    glm::vec3 max{1e6f};   // high corner

    void onStart() override;
    void onLateUpdate() override;

  private:
    glm::vec3 offset{0.0f};  // where the scene puts the camera in the rig
};

}  // namespace game
