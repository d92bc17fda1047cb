#pragma once
// The type-3 enemy's gun: one bullet from firePos each time the attack clip
// calls GunFire. No readiness test and no cool-down: the clip sets the rhythm.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace game {

class Enemy3AttackCtrl2 : public sb::Component {
    SB_COMPONENT(Enemy3AttackCtrl2)
  public:
    sb::TemplateRef bullet;           // the type-3 bullet
    sb::Ref<sb::GameObject> firePos;  // the muzzle
    sb::Ref<sb::GameObject> Player;   // replaced at start: "PlayerCenter"; unread
    sb::AudioClipRef sfx;             // shot sound
    sb::Ref<sb::AudioSource> AS;

    void onStart() override;

  private:
    void GunFire();
};

}  // namespace game
