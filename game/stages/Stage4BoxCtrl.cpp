/*
 * Describes the box with 55 spawn points and four enemy templates to the shared wave code. The
 * type count in the constructor, the fields in describe and the cases in enemyTemplate have to
 * agree, as nothing compares them at compile time. The point count needs no such care, because it
 * is taken from kPoints.
 */
#include "game/stages/Stage4BoxCtrl.h"

#include <iterator>

namespace game {

namespace {

sb::Ref<sb::GameObject> Stage4BoxCtrl::*const kPoints[] = {
    &Stage4BoxCtrl::p1,  &Stage4BoxCtrl::p2,  &Stage4BoxCtrl::p3,  &Stage4BoxCtrl::p4,
    &Stage4BoxCtrl::p5,  &Stage4BoxCtrl::p6,  &Stage4BoxCtrl::p7,  &Stage4BoxCtrl::p8,
    &Stage4BoxCtrl::p9,  &Stage4BoxCtrl::p10, &Stage4BoxCtrl::p11, &Stage4BoxCtrl::p12,
    &Stage4BoxCtrl::p13, &Stage4BoxCtrl::p14, &Stage4BoxCtrl::p15, &Stage4BoxCtrl::p16,
    &Stage4BoxCtrl::p17, &Stage4BoxCtrl::p18, &Stage4BoxCtrl::p19, &Stage4BoxCtrl::p20,
    &Stage4BoxCtrl::p21, &Stage4BoxCtrl::p22, &Stage4BoxCtrl::p23, &Stage4BoxCtrl::p24,
    &Stage4BoxCtrl::p25, &Stage4BoxCtrl::p26, &Stage4BoxCtrl::p27, &Stage4BoxCtrl::p28,
    &Stage4BoxCtrl::p29, &Stage4BoxCtrl::p30, &Stage4BoxCtrl::p31, &Stage4BoxCtrl::p32,
    &Stage4BoxCtrl::p33, &Stage4BoxCtrl::p34, &Stage4BoxCtrl::p35, &Stage4BoxCtrl::p36,
    &Stage4BoxCtrl::p37, &Stage4BoxCtrl::p38, &Stage4BoxCtrl::p39, &Stage4BoxCtrl::p40,
    &Stage4BoxCtrl::p41, &Stage4BoxCtrl::p42, &Stage4BoxCtrl::p43, &Stage4BoxCtrl::p44,
    &Stage4BoxCtrl::p45, &Stage4BoxCtrl::p46, &Stage4BoxCtrl::p47, &Stage4BoxCtrl::p48,
    &Stage4BoxCtrl::p49, &Stage4BoxCtrl::p50, &Stage4BoxCtrl::p51, &Stage4BoxCtrl::p52,
    &Stage4BoxCtrl::p53, &Stage4BoxCtrl::p54, &Stage4BoxCtrl::p55};

}  // namespace

Stage4BoxCtrl::Stage4BoxCtrl() : StageWaveBox(std::size(kPoints), 4) {
}

void Stage4BoxCtrl::describe(sb::TypeBuilder<Stage4BoxCtrl>& t) {
    // Adds the fields that come from the base classes, among them "wave" and "progression", under
    // this class's own type.
    describeLinks(t);
    t.field("Enemy1", &Stage4BoxCtrl::Enemy1)
        .field("Enemy2", &Stage4BoxCtrl::Enemy2)
        .field("Enemy3", &Stage4BoxCtrl::Enemy3)
        .field("Enemy4", &Stage4BoxCtrl::Enemy4);
    // The array is passed by reference, so its length of 55 is deduced and the names run from "p1"
    // to "p55". The call also registers the two operations Enemy1Spawn and DestroyEffect.
    describePoints(t, kPoints);
}

// A fifth type that was declared in the constructor but had no case here would pass the range
// check and release Enemy1 instead.
const sb::TemplateRef& Stage4BoxCtrl::enemyTemplate(int enemyType) const {
    switch (enemyType) {
        case 2:
            return Enemy2;
        case 3:
            return Enemy3;
        case 4:
            return Enemy4;
        default:
            return Enemy1;
    }
}

const sb::Ref<sb::GameObject>& Stage4BoxCtrl::point(int number) const {
    return this->*kPoints[number - 1];
}

}  // namespace game
