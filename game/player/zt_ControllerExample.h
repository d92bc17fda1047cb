#pragma once
// Walks the player character by the movement stick, in the character's own axes,
// inside a rectangle of the ground plane. It never turns the character.
#include <glm/glm.hpp>

#include "engine/anim/AnimationController.h"
#include "engine/core/Component.h"
#include "game/player/zt_Joystick.h"

namespace game {

class zt_ControllerExample : public sb::Component {
    SB_COMPONENT(zt_ControllerExample)
  public:
    // Units per second per unit of stick axis; AttackCtrl writes 0.2 while firing
    // and 0.6 otherwise. Full deflection (axis 5) walks 3 units a second.
    float Speed = 0.6f;
    glm::vec3 min{0.0f};  // low corner of the allowed rectangle (x and z used)
    glm::vec3 max{0.0f};  // high corner

    void SetLimits(const glm::vec3& low, const glm::vec3& high);

    [[nodiscard]] bool checkLoaded(std::string& err) const override;
    void onStart() override;
    void onUpdate() override;

  private:
    sb::Ref<zt_Joystick> Joystick;
    sb::Ref<sb::AnimationController> anim;
};

}  // namespace game
