#pragma once
// The ending scene returns to the title 11 seconds after it starts.
#include "engine/core/Component.h"

namespace game {

class EndingCtrl : public sb::Component {
    SB_COMPONENT(EndingCtrl)
  public:
    void onStart() override;

  private:
    void Titlegogo();
};

}  // namespace game
