#pragma once
// The gate minion: a suicide runner with 8 s to live. Within FindRange it runs
// straight at the player and bursts on contact (the player loses 0.13 HP; the
// player's shield stops it harmlessly); two player bullets kill it; at 8 s it
// bursts where it stands. Every way out spawns the burst effects, once. Its
// death leaves the counters alone.
#include "engine/anim/AnimationController.h"
#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "game/enemies/EnemyState.h"

namespace game {

class Enemy5 : public sb::Component {
    SB_COMPONENT(Enemy5)
  public:
    EnemyState ES = EnemyState::Idle;       // only Idle and Move are used
    sb::Ref<sb::AnimationController> anim;  // replaced at start by the minion's own
    float MoveSpeed = 0.0f;                 // running speed, units/s
    float FindRange = 10.0f;                // detection radius, units
    sb::Ref<sb::GameObject> Player;         // replaced at start: "PlayerCenter"
    float hp = 1.0f;                        // Maxhp when created
    float Maxhp = 1.0f;
    sb::Ref<sb::Image> Img;          // health bar; its fill is hp itself
    sb::TemplateRef ED1, ED2, ED3;   // burst effects, each may be empty
    sb::TemplateRef ED4;             // set on the template; unread
    sb::Ref<sb::GameObject> Diepos;  // where the burst effects spawn
    sb::Ref<sb::GameObject> PC;      // replaced at start: "Tavi" (PlayerCtrl)

    [[nodiscard]] bool checkLoaded(std::string& err) const override;
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onContact(const sb::Contact& contact) override;

  protected:
    void DestroyEffect();

  private:
    float Speed = 0.0f;  // current forward speed, units/s
    // Set by the first burst: a contact that still reaches the minion before its
    // removal takes effect changes nothing (no second burst, no second damage).
    bool burst = false;

    void DistanceCheck();
    sb::Routine Expire();
    void MoveUpdate();
    void burstAway();
};

}  // namespace game
