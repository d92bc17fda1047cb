#pragma once
// Stage box 5, placed when wave 4 is cleared: five "BULLET" contacts break it,
// once. Breaking adds 1 to the stage number only (the enemy counters stay),
// spawns EM with the box's rotation, sets "ECstop" on the in-game interface,
// brings the boss at p9, spawns the break effect unrotated and removes box5all
// (the box with everything that belongs to it).
#include "engine/anim/AnimationController.h"
#include "engine/core/Component.h"

namespace game {

class Stage5BoxCtrl : public sb::Component {
    SB_COMPONENT(Stage5BoxCtrl)
  public:
    sb::Ref<sb::GameObject> box5all;      // removed on break; holds the box itself
    float hp = 0.0f;                      // hit points; 5 when created
    float maxhp = 0.0f;                   // 5 when created; nothing reads it
    sb::TemplateRef EM;                   // spawned where the box stood
    sb::Ref<sb::GameObject> SM;           // "StageManager", looked up on creation
    sb::Ref<sb::GameObject> UI;           // "Canvas_UI", looked up on creation
    sb::Ref<sb::AnimationController> EC;  // UI's controller
    sb::Ref<sb::GameObject> SN;           // "STAGE", looked up on creation
    sb::TemplateRef BE5;                  // break effect
    sb::TemplateRef EnemyBoss1;           // the boss
    sb::Ref<sb::GameObject> p9;           // where the boss appears

    void onCreate() override;
    void onContact(const sb::Contact& contact) override;
    // Refuses a box 5 that cannot bring the boss (EnemyBoss1 or p9 unset) or cannot go
    // (box5all unset): the game could not be won past it.
    [[nodiscard]] bool checkLoaded(std::string& err) const override;

    bool broken() const { return broken_; }

  private:
    void Enemy1Spawn();
    void DestroyEffect();

    bool broken_ = false;
};

}  // namespace game
