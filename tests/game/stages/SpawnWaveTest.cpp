// A wave reads as runs of spawn points and writes back the same way.
#include <gtest/gtest.h>

#include <string>

#include "game/stages/SpawnWave.h"

namespace {

TEST(SpawnWave, ReadsRunsOfPointsAndWritesThemBack) {
    struct Case {
        const char* text;
        const char* written;  // "" when the text is refused
        int enemies;
    } cases[] = {
        {"p1-p27 Enemy1", "p1-p27 Enemy1", 27},
        {" p1-p2 Enemy1,p3 Enemy2 ,  p4-p5   Enemy1 ", "p1-p2 Enemy1, p3 Enemy2, p4-p5 Enemy1", 5},
        {"", "", 0},
        {"p1-p2", nullptr, 0},
        {"p0 Enemy1", nullptr, 0},
        {"p2-p1 Enemy1", nullptr, 0},
        {"p1 Enemy", nullptr, 0},
        {"p1 Boss1", nullptr, 0},
        {"1-2 Enemy1", nullptr, 0},
        {"p1-p2x Enemy1", nullptr, 0},
        {"p1 Enemy1,", "p1 Enemy1", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        game::SpawnWave wave;
        wave.runs = {{9, 9, 9}};  // a refused text leaves what was there
        std::string err;
        const bool ok = game::parseSpawnWave(c.text, wave, err);
        if (!c.written) {
            EXPECT_FALSE(ok);
            EXPECT_FALSE(err.empty());
            ASSERT_EQ(wave.runs.size(), 1u);
            EXPECT_EQ(wave.runs[0].first, 9);
            continue;
        }
        ASSERT_TRUE(ok) << err;
        EXPECT_EQ(game::formatSpawnWave(wave), c.written);
        EXPECT_EQ(wave.enemies(), c.enemies);
    }
}

}  // namespace
