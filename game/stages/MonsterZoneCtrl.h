#pragma once
// A wave box (WaveBox) outside the stage progression: it changes no counter, and its enemies
// face the world's default direction. Its wave is fixed by its fields, p1 for Enemy1, p2 for
// Enemy2 and so on; a template or point left unset releases nothing there.
//
// Its hit points come from the scene: before its first frame update hp takes the value the
// scene gave maxhp, and maxhp becomes 5.
#include "game/stages/WaveBox.h"

namespace game {

class MonsterZoneCtrl : public WaveBox {
    SB_COMPONENT(MonsterZoneCtrl)
  public:
    MonsterZoneCtrl();
    sb::TemplateRef Enemy1, Enemy2, Enemy3, Enemy4;  // each may be unset
    sb::Ref<sb::GameObject> p1, p2, p3, p4;          // p1 for Enemy1, p2 for Enemy2...

    void onStart() override;

  protected:
    const sb::TemplateRef& enemyTemplate(int enemyType) const override;
    const sb::Ref<sb::GameObject>& point(int number) const override;
};

}  // namespace game
