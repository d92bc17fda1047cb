#pragma once
// Stage box 4, placed when wave 3 is cleared. Its wave (the field "wave") and spawn points
// are scene data, in tools/scenegen/stage_logic.json.
#include "game/stages/StageWaveBox.h"

namespace game {

class Stage4BoxCtrl : public StageWaveBox {
    SB_COMPONENT(Stage4BoxCtrl)
  public:
    Stage4BoxCtrl();
    sb::TemplateRef Enemy1, Enemy2, Enemy3, Enemy4;  // ground enemies of types 1..4
    sb::Ref<sb::GameObject> p1, p2, p3, p4, p5, p6, p7, p8, p9, p10, p11, p12, p13, p14, p15, p16,
        p17, p18, p19, p20, p21, p22, p23, p24, p25, p26, p27, p28, p29, p30, p31, p32, p33, p34,
        p35, p36, p37, p38, p39, p40, p41, p42, p43, p44, p45, p46, p47, p48, p49, p50, p51, p52,
        p53, p54, p55;  // spawn points

  protected:
    const sb::TemplateRef& enemyTemplate(int enemyType) const override;
    const sb::Ref<sb::GameObject>& point(int number) const override;
};

}  // namespace game
