/*
 * Ties this box's 27 point fields and its single enemy template to the wave code in the base
 * classes. The table kPoints does this in three places: its size goes to the constructor as the
 * point count, describe names the scene fields from it, and point looks a spawn number up in it.
 */
#include "game/stages/Stage1BoxCtrl.h"

#include <iterator>

namespace game {

namespace {

sb::Ref<sb::GameObject> Stage1BoxCtrl::*const kPoints[] = {
    &Stage1BoxCtrl::p1,  &Stage1BoxCtrl::p2,  &Stage1BoxCtrl::p3,  &Stage1BoxCtrl::p4,
    &Stage1BoxCtrl::p5,  &Stage1BoxCtrl::p6,  &Stage1BoxCtrl::p7,  &Stage1BoxCtrl::p8,
    &Stage1BoxCtrl::p9,  &Stage1BoxCtrl::p10, &Stage1BoxCtrl::p11, &Stage1BoxCtrl::p12,
    &Stage1BoxCtrl::p13, &Stage1BoxCtrl::p14, &Stage1BoxCtrl::p15, &Stage1BoxCtrl::p16,
    &Stage1BoxCtrl::p17, &Stage1BoxCtrl::p18, &Stage1BoxCtrl::p19, &Stage1BoxCtrl::p20,
    &Stage1BoxCtrl::p21, &Stage1BoxCtrl::p22, &Stage1BoxCtrl::p23, &Stage1BoxCtrl::p24,
    &Stage1BoxCtrl::p25, &Stage1BoxCtrl::p26, &Stage1BoxCtrl::p27};

}  // namespace

Stage1BoxCtrl::Stage1BoxCtrl() : StageWaveBox(std::size(kPoints), 1) {
}

void Stage1BoxCtrl::describe(sb::TypeBuilder<Stage1BoxCtrl>& t) {
    t.field("ECount", &Stage1BoxCtrl::ECount);
    describeLinks(t);
    t.field("Enemy1", &Stage1BoxCtrl::Enemy1);
    describePoints(t, kPoints);
}

const sb::TemplateRef& Stage1BoxCtrl::enemyTemplate(int enemyType) const {
    (void)enemyType;
    // The constructor declares one enemy type, so a run that passes WaveBox's range check has type
    // 1.
    return Enemy1;
}

const sb::Ref<sb::GameObject>& Stage1BoxCtrl::point(int number) const {
    // Spawn numbers start at 1, so p27 reads kPoints[26], the last entry.
    return this->*kPoints[number - 1];
}

}  // namespace game
