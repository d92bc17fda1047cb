#pragma once
// Stage box 2, placed when wave 1 is cleared. Its wave (the field "wave") and spawn points
// are scene data, in tools/scenegen/stage_logic.json.
#include "game/stages/StageWaveBox.h"

namespace game {

class Stage2BoxCtrl : public StageWaveBox {
    SB_COMPONENT(Stage2BoxCtrl)
  public:
    Stage2BoxCtrl();
    sb::TemplateRef Enemy1, Enemy2;  // ground enemies of types 1..2
    sb::Ref<sb::GameObject> p1, p2, p3, p4, p5, p6, p7, p8, p9, p10, p11, p12, p13, p14, p15, p16,
        p17, p18, p19, p20, p21, p22, p23, p24, p25, p26, p27, p28, p29, p30, p31, p32, p33, p34,
        p35, p36, p37, p38, p39, p40;  // spawn points

  protected:
    const sb::TemplateRef& enemyTemplate(int enemyType) const override;
    const sb::Ref<sb::GameObject>& point(int number) const override;
};

}  // namespace game
