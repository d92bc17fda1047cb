// Where the autopilot walks, judged over whole walks: each case is a situation from
// a game that went wrong with a walk made of added-up pushes.
#include <gtest/gtest.h>

#include <cmath>

#include "game/autopilot/WalkPlanner.h"

namespace {

using game::autopilot::Foe;
using game::autopilot::planWalk;
using game::autopilot::Situation;
using game::autopilot::Sleeper;
using game::autopilot::Tuning;

Situation inArena(const glm::vec3& at) {
    Situation s;
    s.position = at;
    s.arenaMin = {-18.5f, -18.5f};
    s.arenaMax = {18.5f, 18.5f};
    return s;
}

// The ground distance between the player after `seconds` of this walk and a point.
float after(const Situation& s, const glm::vec2& walk, float seconds, const glm::vec3& point) {
    const glm::vec2 q = glm::clamp(glm::vec2(s.position.x, s.position.z) + walk * 3.0f * seconds,
                                   s.arenaMin, s.arenaMax);
    return glm::length(q - glm::vec2(point.x, point.z));
}

TEST(AutopilotWalk, ItKeepsAChaserOutsideItsReachAndNeverRunsIntoAnother) {
    struct Case {
        const char* what;
        glm::vec3 player;
        std::vector<Foe> foes;
    } cases[] = {
        {"one chaser in the open", {0, 0, 0}, {{{0, 0, 5}, 2.0f, 6.0f}}},
        {"two from either side", {0, 0, 0}, {{{5, 0, 0}, 2.0f, 6.0f}, {{-5, 0, 1}, 2.0f, 6.0f}}},
        {"a chaser that drove the player to the south edge",
         {0, 0, -17.5f},
         {{{0, 0, -12.5f}, 2.0f, 6.0f}}},
        {"a crowd coming into a corner",
         {-16, 0, -16},
         {{{-11, 0, -13}, 2.0f, 6.0f}, {{-13, 0, -11}, 2.0f, 6.0f}, {{-10, 0, -10}, 1.5f, 7.2f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Situation s = inArena(c.player);
        s.foes = c.foes;
        const glm::vec2 walk = planWalk(s);
        ASSERT_GT(glm::length(walk), 0.9f) << "it runs, at full push";
        for (const Foe& f : c.foes) {
            const float now = after(s, walk, 0.0f, f.position);
            // The foe runs at it at its speed; the player must gain on it, or at least
            // not lose more than the foe's own run.
            EXPECT_GT(after(s, walk, 1.0f, f.position), now - 0.5f)
                << "not towards a foe at (" << f.position.x << ", " << f.position.z << ")";
        }
        const glm::vec2 here{c.player.x, c.player.z};
        const glm::vec2 then = glm::clamp(here + walk * 3.0f, s.arenaMin, s.arenaMax);
        EXPECT_GT(glm::length(then - here), 2.0f) << "and it is not walking into a wall";
    }
}

TEST(AutopilotWalk, ItStepsOffWarningsAndOutOfAShotsWay) {
    Situation s = inArena({0, 0, 0});
    s.hazards = {{0.5f, 0.0f, 0.0f}};
    EXPECT_LT(planWalk(s).x, -0.5f) << "off a floor warning, away from its mark";

    s = inArena({0, 0, 0});
    s.shots = {{{0, 1, 8}, {0, 0, -20}}};  // coming straight at the player at 20 units/s
    const glm::vec2 dodge = planWalk(s);
    EXPECT_GT(std::fabs(dodge.x), 0.7f) << "a shot coming head-on is side-stepped";

    s.shots = {{{0, 1, 8}, {0, 0, 20}}};  // flying away
    EXPECT_LT(glm::length(planWalk(s)), 0.01f) << "one flying away is no reason to move";
}

TEST(AutopilotWalk, ItWalksToAStandPointAroundAnIdleEnemyAndStopsThere) {
    Situation s = inArena({0, 0, -10});
    s.sleepers = {Sleeper{{0, 0, -3}, 8.0f}};
    s.hasStandPoint = true;
    s.standPoint = {0, 0, -12};
    glm::vec2 walk = planWalk(s);
    EXPECT_LT(walk.y, -0.3f) << "away from the idle enemy, to the stand point";

    s.position = {14, 0, 0};  // the stand point is beyond the idle enemy
    s.standPoint = {-14, 0, 0};
    s.sleepers = {Sleeper{{0, 0, 0}, 8.0f}};
    // The planner sees two seconds ahead: a walk straight across would wake it, so
    // the way round keeps out of its range at every step.
    glm::vec3 at = s.position;
    float nearest = 1e9f;
    for (int frame = 0; frame < 60 * 25; ++frame) {
        s.position = at;
        walk = planWalk(s);
        s.lastWalk = walk;
        at += glm::vec3(walk.x, 0.0f, walk.y) * 3.0f / 60.0f;
        at = glm::clamp(at, glm::vec3(-18.5f, 0, -18.5f), glm::vec3(18.5f, 0, 18.5f));
        nearest = std::min(nearest, glm::length(glm::vec2(at.x, at.z)));
    }
    EXPECT_GE(nearest, 8.0f) << "it never came within the idle enemy's wake range";
    EXPECT_LT(glm::length(glm::vec2(at.x + 14.0f, at.z)), 1.0f) << "and it got there";

    s = inArena({0, 0, -12});
    s.hasStandPoint = true;
    s.standPoint = {0, 0, -12};
    EXPECT_LT(glm::length(planWalk(s)), 0.01f) << "on its stand point it stands";
}

}  // namespace
