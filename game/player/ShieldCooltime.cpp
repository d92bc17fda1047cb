/*
 * Runs a countdown that StartCoolTime begins and onUpdate carries on, switching the button back on
 * and filling the image as it ends.
 */
#include "game/player/ShieldCooltime.h"

#include "engine/core/Time.h"

namespace game {

void ShieldCooltime::describe(sb::TypeBuilder<ShieldCooltime>& t) {
    t.field("image", &ShieldCooltime::image)
        .field("button", &ShieldCooltime::button)
        .field("coolTime", &ShieldCooltime::coolTime, sb::above(0))  // the fill divides by it
        .field("isClicked", &ShieldCooltime::isClicked)
        .field("leftTime", &ShieldCooltime::leftTime)
        .field("speed", &ShieldCooltime::speed);
    t.operation("StartCoolTime", &ShieldCooltime::StartCoolTime);
}

void ShieldCooltime::StartCoolTime() {
    isClicked = true;
    leftTime = coolTime;
    if (button) button->setEnabled(false);
}

void ShieldCooltime::onUpdate() {
    // isClicked stays set after a cool-down; leftTime reaching 0 is what ends the work.
    if (!isClicked || !(leftTime > 0.0f)) return;
    leftTime -= time().deltaTime * speed;
    if (leftTime <= 0.0f) {
        // Cut to 0 before the fill is computed, so the last frame's overshoot cannot take it past
        // 1. With coolTime 10, 2.5 seconds left gives a fill of 0.75.
        leftTime = 0.0f;
        if (button) button->setEnabled(true);
    }
    if (image) image->setFillAmount(1.0f - leftTime / coolTime);
}

}  // namespace game
