// Where the autopilot shoots from: a box from beyond its wave's sight, the next idle
// enemy from where it wakes alone.
#include <gtest/gtest.h>

#include "game/autopilot/StandPoint.h"

namespace {

using game::autopilot::Arena;
using game::autopilot::Blocker;
using game::autopilot::lineBlocked;
using game::autopilot::pullPoint;
using game::autopilot::Sleeper;
using game::autopilot::standPointNear;

const Arena kArena{{-18.5f, -18.5f}, {18.5f, 18.5f}};

float ground(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

TEST(AutopilotStandPoint, ABoxIsShotFromTheNearestClearPlaceInItsBand) {
    const glm::vec3 box{0, 0, 6};
    const glm::vec3 player{0, 0, -12};
    bool found = false;
    glm::vec3 p = standPointNear(player, box, 21.0f, 24.0f, kArena, {}, {}, &found);
    ASSERT_TRUE(found);
    EXPECT_GE(ground(p, box), 21.0f);
    EXPECT_LE(ground(p, box), 24.0f);
    EXPECT_LT(ground(p, player), 4.0f) << "just behind the player, not across the arena";

    // A pillar in the way, and an idle enemy that would see the player there.
    const std::vector<Blocker> pillar{{{0, 0, -8}, 1.0f}};
    const std::vector<Sleeper> idle{{{-5, 0, -13}, 8.0f}};
    p = standPointNear(player, box, 21.0f, 24.0f, kArena, pillar, idle, &found);
    ASSERT_TRUE(found);
    EXPECT_FALSE(lineBlocked(p, box, pillar, 0.6f)) << "the shot clears the pillar";
    EXPECT_GE(ground(p, idle[0].position), 8.0f) << "and no idle enemy sees the player";

    p = standPointNear(player, box, 40.0f, 50.0f, kArena, {}, {}, &found);
    EXPECT_FALSE(found) << "no place in the arena is that far";
    EXPECT_GT(ground(p, box), 24.0f) << "so the farthest one is given";
}

TEST(AutopilotStandPoint, AnIdleEnemyIsWokenFromWhereNoOtherSeesThePlayer) {
    const Sleeper target{{0, 0, 0}, 8.0f};
    const std::vector<Sleeper> wave{
        target, {{3, 0, 0}, 8.0f}, {{-3, 0, 0}, 8.0f}, {{0, 0, 3}, 8.0f}};
    glm::vec3 p;
    ASSERT_TRUE(pullPoint({0, 0, -15}, target, wave, kArena, {}, p));
    EXPECT_GE(ground(p, target.position), 8.7f);
    EXPECT_LE(ground(p, target.position), 11.6f);
    for (const Sleeper& other : wave)
        EXPECT_GE(ground(p, other.position), other.wakeRange) << "nothing else wakes";
    EXPECT_LT(p.z, -8.0f) << "on the player's side of the wave";

    // Ringed by its fellows, it cannot be woken alone from anywhere.
    std::vector<Sleeper> ring{target};
    for (int i = 0; i < 12; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 12.0f;
        ring.push_back({{6.0f * std::sin(a), 0, 6.0f * std::cos(a)}, 8.0f});
    }
    EXPECT_FALSE(pullPoint({0, 0, -15}, target, ring, kArena, {}, p));
}

}  // namespace
