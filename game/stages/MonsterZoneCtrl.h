#pragma once
// A shootable object outside the stage progression: "BULLET" contacts take one
// hit point each; when none is left it breaks, once, releasing one copy of each
// set enemy template at its own spawn point (unrotated), the break effect if set,
// and removing itself. It changes no counter.
//
// Its hit points come from the scene: before its first frame update hp takes the
// value the scene gave maxhp, and maxhp becomes 5.
#include "engine/core/Component.h"

namespace game {

class MonsterZoneCtrl : public sb::Component {
    SB_COMPONENT(MonsterZoneCtrl)
  public:
    float hp = 0.0f;                                 // hit points; maxhp's scene value at start
    float maxhp = 0.0f;                              // scene value, then 5
    sb::TemplateRef BE1;                             // break effect; may be unset
    sb::TemplateRef Enemy1, Enemy2, Enemy3, Enemy4;  // each may be unset
    sb::Ref<sb::GameObject> p1, p2, p3, p4;          // p1 for Enemy1, p2 for Enemy2...

    void onStart() override;
    void onContact(const sb::Contact& contact) override;

    bool broken() const { return broken_; }

  private:
    void Enemy1Spawn();
    void DestroyEffect();

    bool broken_ = false;
};

}  // namespace game
