#pragma once
// The shield button's cool-down: the button is off and its indicator fills from
// 0 to exactly 1 over coolTime seconds after each press.
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game {

class ShieldCooltime : public sb::Component {
    SB_COMPONENT(ShieldCooltime)
  public:
    sb::Ref<sb::Image> image;    // fill 0 just pressed, 1 ready
    sb::Ref<sb::Button> button;  // off while cooling
    float coolTime = 10.0f;      // seconds
    bool isClicked = false;      // a cool-down has started; it runs only while set

    void StartCoolTime();
    void onUpdate() override;

  private:
    float leftTime = 0.0f;  // seconds of cool-down left
    float speed = 1.0f;     // cool-down seconds per second of game time
};

}  // namespace game
