/*
 * Gives WaveBox a fixed wave of four single-point runs and resolves its enemy types and point
 * numbers to fields through two tables of member pointers.
 */
#include "game/stages/MonsterZoneCtrl.h"

namespace game {

namespace {
constexpr float kMaxHpAfterStart = 5.0f;  // hit points

// Order matters in both tables: entry n - 1 must be the field for number n.
sb::Ref<sb::GameObject> MonsterZoneCtrl::*const kPoints[] = {
    &MonsterZoneCtrl::p1, &MonsterZoneCtrl::p2, &MonsterZoneCtrl::p3, &MonsterZoneCtrl::p4};
sb::TemplateRef MonsterZoneCtrl::*const kEnemies[] = {
    &MonsterZoneCtrl::Enemy1, &MonsterZoneCtrl::Enemy2, &MonsterZoneCtrl::Enemy3,
    &MonsterZoneCtrl::Enemy4};
}  // namespace

MonsterZoneCtrl::MonsterZoneCtrl() : WaveBox({4, 4, false, false}) {
    // Each triple is first point, last point, enemy type: {2, 2, 2} releases Enemy2 at p2 alone.
    wave.runs = {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}};
}

void MonsterZoneCtrl::describe(sb::TypeBuilder<MonsterZoneCtrl>& t) {
    t.field("hp", &MonsterZoneCtrl::hp)
        .field("maxhp", &MonsterZoneCtrl::maxhp)
        .field("BE1", &MonsterZoneCtrl::BE1)
        .field("Enemy1", &MonsterZoneCtrl::Enemy1)
        .field("Enemy2", &MonsterZoneCtrl::Enemy2)
        .field("Enemy3", &MonsterZoneCtrl::Enemy3)
        .field("Enemy4", &MonsterZoneCtrl::Enemy4);
    describePoints(t, kPoints);
}

void MonsterZoneCtrl::onStart() {
    // Must come before the next line, or the scene's maxhp would be lost and hp would start at 5.
    hp = maxhp;
    maxhp = kMaxHpAfterStart;
}

// enemyType must be 1 to 4, since it indexes the table directly.
const sb::TemplateRef& MonsterZoneCtrl::enemyTemplate(int enemyType) const {
    return this->*kEnemies[enemyType - 1];
}

const sb::Ref<sb::GameObject>& MonsterZoneCtrl::point(int number) const {
    return this->*kPoints[number - 1];
}

}  // namespace game
