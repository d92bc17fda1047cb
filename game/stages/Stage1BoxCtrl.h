#pragma once
// Stage box 1: stands in the arena from the start. Its wave (the field "wave") and spawn
// points are scene data, in tools/scenegen/stage_logic.json.
#include "game/stages/StageWaveBox.h"

namespace game {

class Stage1BoxCtrl : public StageWaveBox {
    SB_COMPONENT(Stage1BoxCtrl)
  public:
    Stage1BoxCtrl();
    // The box's enemy count as the game's design names it. It carries no behaviour: the count
    // added on break is the wave's size (27, as ECount says), so nothing reads or writes it.
    int ECount = 0;
    sb::TemplateRef Enemy1;  // ground enemies of types 1..1
    sb::Ref<sb::GameObject> p1, p2, p3, p4, p5, p6, p7, p8, p9, p10, p11, p12, p13, p14, p15, p16,
        p17, p18, p19, p20, p21, p22, p23, p24, p25, p26, p27;  // spawn points

  protected:
    const sb::TemplateRef& enemyTemplate(int enemyType) const override;
    const sb::Ref<sb::GameObject>& point(int number) const override;
};

}  // namespace game
