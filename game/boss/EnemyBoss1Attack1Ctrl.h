#pragma once
// The boss's barrage: on the attack-1 animation's event, one bullet leaves each
// of the eight fire points at once, with the fire point's heading, and a shot
// sound. The spread is the arrangement of the fire points.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace game {

class EnemyBoss1Attack1Ctrl : public sb::Component {
    SB_COMPONENT(EnemyBoss1Attack1Ctrl)
  public:
    sb::TemplateRef bullet;  // one boss bullet
    sb::Ref<sb::GameObject> firePos1, firePos2, firePos3, firePos4, firePos5, firePos6, firePos7,
        firePos8;
    sb::AudioClipRef sfx;  // the volley
    sb::Ref<sb::AudioSource> AS;

    // Called by name from the attack-1 animation.
    void CreatBullet();
};

}  // namespace game
