#pragma once
// The title screen: its button covers the screen, removes the title elements and
// loads "Ingame" one second later.
#include "engine/core/Component.h"

namespace game {

class TitleCtrl : public sb::Component {
    SB_COMPONENT(TitleCtrl)
  public:
    sb::Ref<sb::GameObject> Black;             // black cover, hidden while the title shows
    sb::Ref<sb::GameObject> A, B, C, D, E, F;  // title elements removed on leaving

    void onStart() override;
    void Onclick();

  private:
    void IngameGo();
};

}  // namespace game
