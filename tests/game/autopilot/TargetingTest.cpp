// Which enemy the autopilot fires at, and what stands in a shot's way.
#include <gtest/gtest.h>

#include <vector>

#include "game/autopilot/Targeting.h"

namespace {

using game::autopilot::Blocker;
using game::autopilot::Candidate;
using game::autopilot::chooseTarget;
using game::autopilot::lineBlocked;

// At the origin, so a candidate's distance can be read straight off its coordinates.
const glm::vec3 kPlayer{0.0f, 0.0f, 0.0f};

TEST(AutopilotTargeting, AShotIsBlockedOnlyByWhatStandsOnItsWay) {
    const glm::vec3 target{0.0f, 0.0f, 8.0f};
    struct Case {
        const char* what;
        Blocker blocker;
        bool blocked;
    };
    // The line runs from the origin to z = 8. The crate's centre is 0.8 from it with a radius of
    // 0.75, so it blocks only if the shot is given some width; the pillar, 2.0 away with radius
    // 1.0, keeps that width below 1.0. The last two lie on the same infinite line but 2 units past
    // an end, so only the stretch between player and target may count.
    const Case cases[] = {
        {"a raised shield before the target", {{0.3f, 1.1f, 6.9f}, 0.9f}, true},
        {"a pillar beside the line, beyond its reach", {{2.0f, 0.0f, 4.0f}, 1.0f}, false},
        {"a crate just grazing the line", {{0.8f, 0.0f, 4.0f}, 0.75f}, true},
        {"a shield behind the target", {{0.0f, 0.0f, 10.0f}, 0.9f}, false},
        {"a shield behind the player", {{0.0f, 0.0f, -2.0f}, 0.9f}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lineBlocked(kPlayer, target, {c.blocker}), c.blocked) << c.what;
    EXPECT_FALSE(lineBlocked(kPlayer, target, {})) << "nothing stands anywhere";
}

TEST(AutopilotTargeting, ShootersThatSawThePlayerAndAClearLineComeFirst) {
    const Blocker shield{{0.0f, 0.0f, 3.0f}, 0.9f};  // on the line to anything at +z
    struct Case {
        const char* what;
        std::vector<Candidate> candidates;
        std::vector<Blocker> blockers;
        // Both numbers are indices into the candidates: the one already under fire, and the one
        // expected. -1 means none.
        int kept;
        int chosen;
    };
    // Candidates that leave out the flags count as awake shooters. Distance decides only between
    // equals: a clear line at 12 beats a shielded one at 5. The last two cases bracket how much
    // nearer a rival must be to take over: 4 against 6 keeps the present target, 4 against 9 drops
    // it.
    const Case cases[] = {
        {"none to choose", {}, {}, -1, -1},
        {"the nearest of two shooters", {{{0, 0, 6}}, {{4, 0, 0}}}, {}, -1, 1},
        {"a shooter before a nearer shield bearer",
         {{{0, 0, 3}, /*threat=*/false}, {{7, 0, 0}}},
         {},
         -1,
         1},
        {"an awake shooter before a nearer idle one",
         {{{3, 0, 0}, true, /*awake=*/false}, {{0, 0, -6}}},
         {},
         -1,
         1},
        {"a clear line before a nearer shielded one",
         {{{0, 0, 5}}, {{-12, 0, 0}}},
         {shield},
         -1,
         1},
        {"still a shielded one when nothing else is left", {{{0, 0, 5}}}, {shield}, -1, 0},
        {"the one under fire while another is only a little nearer",
         {{{0, 0, 6}}, {{0, 0, -4}}},
         {},
         0,
         0},
        {"another once it is much nearer", {{{0, 0, 9}}, {{0, 0, -4}}}, {}, 0, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chooseTarget(kPlayer, c.candidates, c.blockers, c.kept), c.chosen) << c.what;
}

}  // namespace
