/*
 * Places warnings and then energy balls on three groups of points, as the attack-3 clip calls for
 * them. The six methods without parameters each fix a group number and pass it on, directly or
 * through createBalls, to placeGroup, which looks the points up in one table of member pointers.
 * Because a warning and its ball go through the same table with the same group number, they land
 * on the same points. The delay between them is set by the clip, and a placed ball then runs on
 * its own through its EnergyBall component.
 */
#include "game/boss/EnemyBoss1Attack3Ctrl.h"

#include <array>

namespace game {

namespace {
constexpr float kWaveVolume = 2.0f;  // volume scale (1: the clip as made)
// Used both for the table's length and for the step from one group to the next, so a change here
// also calls for a new list of points.
constexpr int kGroupSize = 10;

using PointField = sb::Ref<sb::GameObject> EnemyBoss1Attack3Ctrl::*;
// Holds pointers to members, not to objects, so one constant table serves every instance. The
// order of entries decides the groups: indices 0 to 9 are group 1, 10 to 19 group 2 and 20 to 29
// group 3. A missing entry would still compile but leave a null member pointer at the end, which
// placeGroup must not apply.
constexpr std::array<PointField, 3 * kGroupSize> kPoints = {
    &EnemyBoss1Attack3Ctrl::ElectricPos1,  &EnemyBoss1Attack3Ctrl::ElectricPos2,
    &EnemyBoss1Attack3Ctrl::ElectricPos3,  &EnemyBoss1Attack3Ctrl::ElectricPos4,
    &EnemyBoss1Attack3Ctrl::ElectricPos5,  &EnemyBoss1Attack3Ctrl::ElectricPos6,
    &EnemyBoss1Attack3Ctrl::ElectricPos7,  &EnemyBoss1Attack3Ctrl::ElectricPos8,
    &EnemyBoss1Attack3Ctrl::ElectricPos9,  &EnemyBoss1Attack3Ctrl::ElectricPos10,
    &EnemyBoss1Attack3Ctrl::ElectricPos11, &EnemyBoss1Attack3Ctrl::ElectricPos12,
    &EnemyBoss1Attack3Ctrl::ElectricPos13, &EnemyBoss1Attack3Ctrl::ElectricPos14,
    &EnemyBoss1Attack3Ctrl::ElectricPos15, &EnemyBoss1Attack3Ctrl::ElectricPos16,
    &EnemyBoss1Attack3Ctrl::ElectricPos17, &EnemyBoss1Attack3Ctrl::ElectricPos18,
    &EnemyBoss1Attack3Ctrl::ElectricPos19, &EnemyBoss1Attack3Ctrl::ElectricPos20,
    &EnemyBoss1Attack3Ctrl::ElectricPos21, &EnemyBoss1Attack3Ctrl::ElectricPos22,
    &EnemyBoss1Attack3Ctrl::ElectricPos23, &EnemyBoss1Attack3Ctrl::ElectricPos24,
    &EnemyBoss1Attack3Ctrl::ElectricPos25, &EnemyBoss1Attack3Ctrl::ElectricPos26,
    &EnemyBoss1Attack3Ctrl::ElectricPos27, &EnemyBoss1Attack3Ctrl::ElectricPos28,
    &EnemyBoss1Attack3Ctrl::ElectricPos29, &EnemyBoss1Attack3Ctrl::ElectricPos30};
}  // namespace

void EnemyBoss1Attack3Ctrl::describe(sb::TypeBuilder<EnemyBoss1Attack3Ctrl>& t) {
    t.field("EnergyBall", &EnemyBoss1Attack3Ctrl::EnergyBall)
        .field("EnergyWarring", &EnemyBoss1Attack3Ctrl::EnergyWarring)
        .field("ElectricPos1", &EnemyBoss1Attack3Ctrl::ElectricPos1)
        .field("ElectricPos2", &EnemyBoss1Attack3Ctrl::ElectricPos2)
        .field("ElectricPos3", &EnemyBoss1Attack3Ctrl::ElectricPos3)
        .field("ElectricPos4", &EnemyBoss1Attack3Ctrl::ElectricPos4)
        .field("ElectricPos5", &EnemyBoss1Attack3Ctrl::ElectricPos5)
        .field("ElectricPos6", &EnemyBoss1Attack3Ctrl::ElectricPos6)
        .field("ElectricPos7", &EnemyBoss1Attack3Ctrl::ElectricPos7)
        .field("ElectricPos8", &EnemyBoss1Attack3Ctrl::ElectricPos8)
        .field("ElectricPos9", &EnemyBoss1Attack3Ctrl::ElectricPos9)
        .field("ElectricPos10", &EnemyBoss1Attack3Ctrl::ElectricPos10)
        .field("ElectricPos11", &EnemyBoss1Attack3Ctrl::ElectricPos11)
        .field("ElectricPos12", &EnemyBoss1Attack3Ctrl::ElectricPos12)
        .field("ElectricPos13", &EnemyBoss1Attack3Ctrl::ElectricPos13)
        .field("ElectricPos14", &EnemyBoss1Attack3Ctrl::ElectricPos14)
        .field("ElectricPos15", &EnemyBoss1Attack3Ctrl::ElectricPos15)
        .field("ElectricPos16", &EnemyBoss1Attack3Ctrl::ElectricPos16)
        .field("ElectricPos17", &EnemyBoss1Attack3Ctrl::ElectricPos17)
        .field("ElectricPos18", &EnemyBoss1Attack3Ctrl::ElectricPos18)
        .field("ElectricPos19", &EnemyBoss1Attack3Ctrl::ElectricPos19)
        .field("ElectricPos20", &EnemyBoss1Attack3Ctrl::ElectricPos20)
        .field("ElectricPos21", &EnemyBoss1Attack3Ctrl::ElectricPos21)
        .field("ElectricPos22", &EnemyBoss1Attack3Ctrl::ElectricPos22)
        .field("ElectricPos23", &EnemyBoss1Attack3Ctrl::ElectricPos23)
        .field("ElectricPos24", &EnemyBoss1Attack3Ctrl::ElectricPos24)
        .field("ElectricPos25", &EnemyBoss1Attack3Ctrl::ElectricPos25)
        .field("ElectricPos26", &EnemyBoss1Attack3Ctrl::ElectricPos26)
        .field("ElectricPos27", &EnemyBoss1Attack3Ctrl::ElectricPos27)
        .field("ElectricPos28", &EnemyBoss1Attack3Ctrl::ElectricPos28)
        .field("ElectricPos29", &EnemyBoss1Attack3Ctrl::ElectricPos29)
        .field("ElectricPos30", &EnemyBoss1Attack3Ctrl::ElectricPos30)
        .field("sfx", &EnemyBoss1Attack3Ctrl::sfx)
        .field("AS", &EnemyBoss1Attack3Ctrl::AS);
    // The clip reaches these six by string, so the names must match its events exactly,
    // underscores included.
    t.operation("Warring1", &EnemyBoss1Attack3Ctrl::Warring1)
        .operation("Warring2", &EnemyBoss1Attack3Ctrl::Warring2)
        .operation("Warring3", &EnemyBoss1Attack3Ctrl::Warring3)
        .operation("CreatEnergyBall_1", &EnemyBoss1Attack3Ctrl::CreatEnergyBall_1)
        .operation("CreatEnergyBall_2", &EnemyBoss1Attack3Ctrl::CreatEnergyBall_2)
        .operation("CreatEnergyBall_3", &EnemyBoss1Attack3Ctrl::CreatEnergyBall_3);
}

// Takes the group as 1 to 3 and does not check it; the callers in this class pass constants. Group
// 0 would give index -10 and group 4 index 30, both outside the table.
void EnemyBoss1Attack3Ctrl::placeGroup(const sb::TemplateRef& tmpl, int group) {
    for (int i = 0; i < kGroupSize; ++i) {
        // The subscript binds first, then ->* applies the chosen member pointer to this object.
        // For group 2 and i = 0 the index is (2 - 1) * 10 + 0 = 10, which is ElectricPos11; for
        // group 3 and i = 9 it is 29, which is ElectricPos30.
        const sb::Ref<sb::GameObject>& point = this->*kPoints[(group - 1) * kGroupSize + i];
        // An unset point is passed over without shifting the others, since the index comes from i
        // and not from a count of copies made.
        if (point) spawn(tmpl, point->transform().position(), point->transform().rotation());
    }
}

// Adds one sound for the whole group after the balls are placed; the warnings call placeGroup
// directly and stay silent.
void EnemyBoss1Attack3Ctrl::createBalls(int group) {
    placeGroup(EnergyBall, group);
    if (AS) AS->playOneShot(sfx, kWaveVolume);
}

void EnemyBoss1Attack3Ctrl::Warring1() {
    placeGroup(EnergyWarring, 1);
}
// Covers indices 10 to 19, ElectricPos11 to ElectricPos20, the same points that CreatEnergyBall_2
// fills later.
void EnemyBoss1Attack3Ctrl::Warring2() {
    placeGroup(EnergyWarring, 2);
}
void EnemyBoss1Attack3Ctrl::Warring3() {
    placeGroup(EnergyWarring, 3);
}
void EnemyBoss1Attack3Ctrl::CreatEnergyBall_1() {
    createBalls(1);
}
void EnemyBoss1Attack3Ctrl::CreatEnergyBall_2() {
    createBalls(2);
}
void EnemyBoss1Attack3Ctrl::CreatEnergyBall_3() {
    createBalls(3);
}

}  // namespace game
