/*
 * Schedules one delayed call at start, by the operation name registered in describe, and that call
 * loads the title scene.
 */
#include "game/frame/EndingCtrl.h"

#include "engine/core/Engine.h"

namespace game {

namespace {
constexpr float kEndingSeconds = 11.0f;
}

void EndingCtrl::describe(sb::TypeBuilder<EndingCtrl>& t) {
    t.operation("Titlegogo", &EndingCtrl::Titlegogo);
}

void EndingCtrl::onStart() {
    invoke("Titlegogo", kEndingSeconds);
}

void EndingCtrl::Titlegogo() {
    engine().loadScene("Title");
}

}  // namespace game
