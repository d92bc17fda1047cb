#pragma once
// Enemies of the current wave still to be killed, shown on a label. Boxes add
// their wave, each ground enemy's death subtracts one.
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace game {

class EnemyCountManager : public sb::Component {
    SB_COMPONENT(EnemyCountManager)
  public:
    int Count = 0;                 // zeroed on creation
    sb::Ref<sb::Text> EnemyCount;  // shows Count as a plain decimal

    void onCreate() override;
    void onUpdate() override;
};

}  // namespace game
