/*
 * Leaves the title in two steps: the press shows the cover, destroys the title elements and
 * schedules the load, and the delayed operation then changes the scene. The cover is hidden at
 * start, so it may be left active in the scene data.
 */
#include "game/frame/TitleCtrl.h"

#include "engine/core/Engine.h"

namespace game {

namespace {
constexpr float kLeaveDelay = 1.0f;  // seconds from the press to "Ingame"
}

void TitleCtrl::describe(sb::TypeBuilder<TitleCtrl>& t) {
    t.field("Black", &TitleCtrl::Black)
        .field("A", &TitleCtrl::A)
        .field("B", &TitleCtrl::B)
        .field("C", &TitleCtrl::C)
        .field("D", &TitleCtrl::D)
        .field("E", &TitleCtrl::E)
        .field("F", &TitleCtrl::F);
    t.operation("Onclick", &TitleCtrl::Onclick).operation("IngameGo", &TitleCtrl::IngameGo);
}

void TitleCtrl::onStart() {
    if (Black) Black->setActive(false);
}

void TitleCtrl::Onclick() {
    if (Black) Black->setActive(true);
    // The list holds pointers to the references themselves, hence the double dereference; empty
    // references are skipped.
    for (auto* element : {&A, &B, &C, &D, &E, &F})
        if (*element) destroy(**element);
    invoke("IngameGo", kLeaveDelay);
}

void TitleCtrl::IngameGo() {
    engine().loadScene("Ingame");
}

}  // namespace game
