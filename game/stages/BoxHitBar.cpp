/*
 * After each frame's updates, sets the bar's fill to the remaining share of hit points, read
 * afresh from the first box controller found on the same object.
 */
#include "game/stages/BoxHitBar.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/stages/Stage5BoxCtrl.h"
#include "game/stages/StageWaveBox.h"

namespace game {

void BoxHitBar::describe(sb::TypeBuilder<BoxHitBar>& t) {
    t.field("bar", &BoxHitBar::bar);
}

float BoxHitBar::left() const {
    float hp = 0.0f, maxhp = 0.0f;
    for (const auto& c : gameObject().components()) {
        if (const auto* box = dynamic_cast<const StageWaveBox*>(c.get())) {
            hp = box->hp;
            maxhp = box->maxhp;
            break;
        }
        if (const auto* box = dynamic_cast<const Stage5BoxCtrl*>(c.get())) {
            hp = box->hp;
            maxhp = box->maxhp;
            break;
        }
    }
    // Written as a negation so that a NaN maxhp also gives a full bar; 3 of 5 hit points give 0.6.
    if (!(maxhp > 0.0f)) return 1.0f;
    return std::clamp(hp / maxhp, 0.0f, 1.0f);
}

void BoxHitBar::onLateUpdate() {
    if (bar) bar->setFillAmount(left());
}

}  // namespace game
