#pragma once
// The boss: stands where it was placed, shows its HP on a bar, starts its three
// attacks on repeating timers and wears down by 0.003 per player bullet. At 0 HP
// it dies once: attacks stop, the progression count drops by 600 (the ending
// watch turns that into the ending), death sound, effects and animation, it stops
// being solid and is removed 5 s later.
#include "engine/anim/AnimationController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/ui/Image.h"

namespace game {

class EnemyBoss1 : public sb::Component {
    SB_COMPONENT(EnemyBoss1)
  public:
    sb::Ref<sb::AnimationController> anim;  // replaced at start by the boss's own
    float hp = 1.0f;                        // current HP; Maxhp when created
    float Maxhp = 1.0f;                     // full HP
    sb::Ref<sb::Image> Img;                 // HP bar; its fill is hp itself
    sb::TemplateRef ED1, ED2, ED3, ED4;     // death effects, each may be empty
    sb::Ref<sb::GameObject> Diepos;         // where the death effects are placed
    sb::AudioClipRef sfx1;                  // attack 1 begins
    sb::Ref<sb::AudioSource> AS1;
    sb::AudioClipRef sfxD;  // the death
    sb::Ref<sb::AudioSource> ASD;
    sb::TemplateRef A3BE;        // marks the start of attack 3
    sb::Ref<sb::GameObject> SM;  // replaced at start by "StageManager"

    [[nodiscard]] bool checkLoaded(std::string& err) const override;
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onContact(const sb::Contact& contact) override;

    void Attack1();
    void Attack2();
    void Attack3();

  protected:
    void DestroyEffect();

  private:
    bool dead = false;  // a hit that reaches the boss after its death changes nothing

    void die();
};

}  // namespace game
