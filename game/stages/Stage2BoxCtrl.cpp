/*
 * Supplies the spawn points and the two enemy templates that WaveBox asks for by number when it
 * checks and releases the wave. The constructor hands over the limits, 40 points and 2 types, and
 * WaveBox tests a run against them before it calls enemyTemplate or point.
 */
#include "game/stages/Stage2BoxCtrl.h"

#include <iterator>

namespace game {

namespace {

// The position in this table sets the field name: entry 0 becomes "p1". Leaving an entry out would
// lower the point count to 39 and shift the names of those after it.
sb::Ref<sb::GameObject> Stage2BoxCtrl::*const kPoints[] = {
    &Stage2BoxCtrl::p1,  &Stage2BoxCtrl::p2,  &Stage2BoxCtrl::p3,  &Stage2BoxCtrl::p4,
    &Stage2BoxCtrl::p5,  &Stage2BoxCtrl::p6,  &Stage2BoxCtrl::p7,  &Stage2BoxCtrl::p8,
    &Stage2BoxCtrl::p9,  &Stage2BoxCtrl::p10, &Stage2BoxCtrl::p11, &Stage2BoxCtrl::p12,
    &Stage2BoxCtrl::p13, &Stage2BoxCtrl::p14, &Stage2BoxCtrl::p15, &Stage2BoxCtrl::p16,
    &Stage2BoxCtrl::p17, &Stage2BoxCtrl::p18, &Stage2BoxCtrl::p19, &Stage2BoxCtrl::p20,
    &Stage2BoxCtrl::p21, &Stage2BoxCtrl::p22, &Stage2BoxCtrl::p23, &Stage2BoxCtrl::p24,
    &Stage2BoxCtrl::p25, &Stage2BoxCtrl::p26, &Stage2BoxCtrl::p27, &Stage2BoxCtrl::p28,
    &Stage2BoxCtrl::p29, &Stage2BoxCtrl::p30, &Stage2BoxCtrl::p31, &Stage2BoxCtrl::p32,
    &Stage2BoxCtrl::p33, &Stage2BoxCtrl::p34, &Stage2BoxCtrl::p35, &Stage2BoxCtrl::p36,
    &Stage2BoxCtrl::p37, &Stage2BoxCtrl::p38, &Stage2BoxCtrl::p39, &Stage2BoxCtrl::p40};

}  // namespace

Stage2BoxCtrl::Stage2BoxCtrl() : StageWaveBox(std::size(kPoints), 2) {
}

void Stage2BoxCtrl::describe(sb::TypeBuilder<Stage2BoxCtrl>& t) {
    describeLinks(t);
    t.field("Enemy1", &Stage2BoxCtrl::Enemy1).field("Enemy2", &Stage2BoxCtrl::Enemy2);
    describePoints(t, kPoints);
}

// The default case serves type 1; other numbers outside the switch are stopped by the range check
// first.
const sb::TemplateRef& Stage2BoxCtrl::enemyTemplate(int enemyType) const {
    switch (enemyType) {
        case 2:
            return Enemy2;
        default:
            return Enemy1;
    }
}

const sb::Ref<sb::GameObject>& Stage2BoxCtrl::point(int number) const {
    return this->*kPoints[number - 1];
}

}  // namespace game
