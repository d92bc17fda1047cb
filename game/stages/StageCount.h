#pragma once
// Stage boxes broken so far (the current stage), shown on a label.
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace game {

class StageCount : public sb::Component {
    SB_COMPONENT(StageCount)
  public:
    int Stagenumber = 0;               // zeroed at start
    sb::Ref<sb::Text> Stagecounttext;  // shows Stagenumber as a plain decimal

    void onStart() override;
    void onUpdate() override;
};

}  // namespace game
