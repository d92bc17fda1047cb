#pragma once
// Shows a stage box's damage: the bar over the box loses a fifth with each hit, so a player
// sees the box take the shots and how many more it needs. Sits beside the box's controller
// (boxes 1 to 5) and only reads its hit points.
#include "engine/core/Component.h"
#include "engine/ui/Image.h"

namespace game {

class BoxHitBar : public sb::Component {
    SB_COMPONENT(BoxHitBar)
  public:
    sb::Ref<sb::Image> bar;  // the filled image of the bar over the box

    void onLateUpdate() override;

    // The share of its hit points the box has left (1 untouched, 0 broken); 1 without a box.
    float left() const;
};

}  // namespace game
