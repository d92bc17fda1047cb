#pragma once
// The player's HP, its bar, the low-HP warning and the death sequence. Sits on
// "Tavi"; enemy bullets, gate minions and energy balls lower HP directly.
//
// Nothing latches: the warning and the whole death sequence run again in every
// frame while their condition holds (the controllers hold a re-set trigger).
#include "engine/anim/AnimationController.h"
#include "engine/core/Component.h"
#include "engine/ui/Image.h"

namespace game {

class PlayerCtrl : public sb::Component {
    SB_COMPONENT(PlayerCtrl)
  public:
    sb::Ref<sb::Image> Img;                   // HP bar; fill fraction = HP
    float MAXHP = 1.0f;                       // HP at creation (fraction of a full bar)
    float HP = 1.0f;                          // present HP; 0 or less is death
    sb::Ref<sb::AnimationController> anim;    // replaced at start: "PlayerCharacter"'s
    sb::Ref<sb::AnimationController> UIanim;  // replaced at start: "Canvas_UI"'s
    sb::Ref<sb::GameObject> PlayerCenter;     // replaced at start: "PlayerCenter"
    sb::Ref<sb::GameObject> StickRect;        // movement stick's knob
    sb::Ref<sb::GameObject> SP;               // its rest point
    sb::Ref<sb::GameObject> CameraRect;       // camera stick's knob
    sb::Ref<sb::GameObject> CP;               // its rest point
    sb::Ref<sb::GameObject> AudioS;           // game-over sound object (GameOverSfx)

    [[nodiscard]] bool checkLoaded(std::string& err) const override;
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

  private:
    sb::Ref<sb::GameObject> UI1;  // "Joystick"
    sb::Ref<sb::GameObject> UI2;  // "CameraJoystick"
    sb::Ref<sb::GameObject> UI3;  // "AttackButton"

    void die();
};

}  // namespace game
