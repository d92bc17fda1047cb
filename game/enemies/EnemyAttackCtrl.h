#pragma once
// The type-1 enemy's gun: whenever the player is strictly within 3.5 units and
// the gun is ready it fires one bullet from firePos, then cools down for
// fireSpeed seconds. Sits on the enemy beside Enemy1, which disarms it at death;
// the gun stops its own cool-down once the owner's hp is 0 or below.
#include "engine/anim/AnimationController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace game {

class EnemyAttackCtrl : public sb::Component {
    SB_COMPONENT(EnemyAttackCtrl)
  public:
    sb::Ref<sb::AnimationController> anim;  // replaced at start by the object's own
    sb::TemplateRef bullet;                 // the basic bullet
    sb::Ref<sb::GameObject> firePos;        // the muzzle
    float fireSpeed = 1.0f;                 // cool-down after a shot, seconds
    bool fireAllow = false;                 // copied into fireSafe at start
    bool fireSafe = false;                  // the gun is ready
    sb::Ref<sb::GameObject> Player;         // replaced at start: "PlayerCenter"
    sb::AudioClipRef sfx;                   // shot sound
    sb::Ref<sb::AudioSource> AS;

    void onStart() override;
    void onUpdate() override;

  private:
    float HP = 0.0f;  // the owner's hp as last read

    void GunFire();
    sb::Routine CreatBullet();
    float ownerHp() const;
};

}  // namespace game
