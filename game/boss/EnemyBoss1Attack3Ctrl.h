#pragma once
// The boss's energy-ball attack: thirty ball points in three groups of ten. For
// each group the attack-3 animation first places a warning marker on every point
// (Warring1..3), later an energy ball on every point with a sound
// (CreatEnergyBall_1..3). The copies do not belong to the boss.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace game {

class EnemyBoss1Attack3Ctrl : public sb::Component {
    SB_COMPONENT(EnemyBoss1Attack3Ctrl)
  public:
    sb::TemplateRef EnergyBall;     // carries the EnergyBall component
    sb::TemplateRef EnergyWarring;  // one warning marker
    // Group 1 is 1..10, group 2 11..20, group 3 21..30.
    sb::Ref<sb::GameObject> ElectricPos1, ElectricPos2, ElectricPos3, ElectricPos4, ElectricPos5,
        ElectricPos6, ElectricPos7, ElectricPos8, ElectricPos9, ElectricPos10, ElectricPos11,
        ElectricPos12, ElectricPos13, ElectricPos14, ElectricPos15, ElectricPos16, ElectricPos17,
        ElectricPos18, ElectricPos19, ElectricPos20, ElectricPos21, ElectricPos22, ElectricPos23,
        ElectricPos24, ElectricPos25, ElectricPos26, ElectricPos27, ElectricPos28, ElectricPos29,
        ElectricPos30;
    sb::AudioClipRef sfx;  // a wave of balls
    sb::Ref<sb::AudioSource> AS;

    // Called by name from the attack-3 animation.
    void Warring1();
    void Warring2();
    void Warring3();
    void CreatEnergyBall_1();
    void CreatEnergyBall_2();
    void CreatEnergyBall_3();

  private:
    // Copies tmpl at the ten points of group (1..3), in point order.
    void placeGroup(const sb::TemplateRef& tmpl, int group);
    void createBalls(int group);
};

}  // namespace game
