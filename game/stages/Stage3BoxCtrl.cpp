/*
 * Describes a box with 40 spawn points and three enemy templates to the shared wave code. A run in
 * the wave such as "p11 Enemy3" comes back here as two lookups: enemyTemplate(3) picks the
 * template and point(11) the place where it is spawned.
 */
#include "game/stages/Stage3BoxCtrl.h"

#include <iterator>

namespace game {

namespace {

sb::Ref<sb::GameObject> Stage3BoxCtrl::*const kPoints[] = {
    &Stage3BoxCtrl::p1,  &Stage3BoxCtrl::p2,  &Stage3BoxCtrl::p3,  &Stage3BoxCtrl::p4,
    &Stage3BoxCtrl::p5,  &Stage3BoxCtrl::p6,  &Stage3BoxCtrl::p7,  &Stage3BoxCtrl::p8,
    &Stage3BoxCtrl::p9,  &Stage3BoxCtrl::p10, &Stage3BoxCtrl::p11, &Stage3BoxCtrl::p12,
    &Stage3BoxCtrl::p13, &Stage3BoxCtrl::p14, &Stage3BoxCtrl::p15, &Stage3BoxCtrl::p16,
    &Stage3BoxCtrl::p17, &Stage3BoxCtrl::p18, &Stage3BoxCtrl::p19, &Stage3BoxCtrl::p20,
    &Stage3BoxCtrl::p21, &Stage3BoxCtrl::p22, &Stage3BoxCtrl::p23, &Stage3BoxCtrl::p24,
    &Stage3BoxCtrl::p25, &Stage3BoxCtrl::p26, &Stage3BoxCtrl::p27, &Stage3BoxCtrl::p28,
    &Stage3BoxCtrl::p29, &Stage3BoxCtrl::p30, &Stage3BoxCtrl::p31, &Stage3BoxCtrl::p32,
    &Stage3BoxCtrl::p33, &Stage3BoxCtrl::p34, &Stage3BoxCtrl::p35, &Stage3BoxCtrl::p36,
    &Stage3BoxCtrl::p37, &Stage3BoxCtrl::p38, &Stage3BoxCtrl::p39, &Stage3BoxCtrl::p40};

}  // namespace

// The counts given here are the limits for checking the wave: with 40 and 3, a run that names p41
// or Enemy4 is refused.
Stage3BoxCtrl::Stage3BoxCtrl() : StageWaveBox(std::size(kPoints), 3) {
}

void Stage3BoxCtrl::describe(sb::TypeBuilder<Stage3BoxCtrl>& t) {
    describeLinks(t);
    t.field("Enemy1", &Stage3BoxCtrl::Enemy1)
        .field("Enemy2", &Stage3BoxCtrl::Enemy2)
        .field("Enemy3", &Stage3BoxCtrl::Enemy3);
    describePoints(t, kPoints);
}

const sb::TemplateRef& Stage3BoxCtrl::enemyTemplate(int enemyType) const {
    switch (enemyType) {
        case 2:
            return Enemy2;
        case 3:
            return Enemy3;
        default:
            return Enemy1;
    }
}

// There is no bounds check here: the number must be from 1 to 40, which the callers in WaveBox
// make sure of. Number 11 reads kPoints[10].
const sb::Ref<sb::GameObject>& Stage3BoxCtrl::point(int number) const {
    return this->*kPoints[number - 1];
}

}  // namespace game
