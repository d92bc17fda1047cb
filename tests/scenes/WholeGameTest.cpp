// The real "Ingame" scene played through from the console: each box breaks under
// five shots and releases its wave, killing the wave places the next box, box 5
// brings the boss, and the boss's death ends the game ("Ending" 10 s later, then
// "Title").
#include <string>

#include "SceneFixture.h"
#include "engine/core/GameObject.h"
#include "game/boss/EnemyBoss1.h"
#include "game/player/PlayerCtrl.h"
#include "game/stages/EnemyCountManager.h"
#include "game/stages/StageCount.h"
#include "game/stages/StageManager.h"

namespace scenetest {
namespace {

const char* const kGroundEnemies[] = {"Enemy1", "Enemy2", "Enemy3", "Enemy4"};

class WholeGame : public SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        load("Ingame");
        run("frames 1");
    }

    int progress() { return find("StageManager")->getComponent<game::StageManager>()->Count; }
    int enemyCount() { return find("EnemyCount")->getComponent<game::EnemyCountManager>()->Count; }
    int stage() { return find("STAGE")->getComponent<game::StageCount>()->Stagenumber; }
    int living() {
        int n = 0;
        for (const char* name : kGroundEnemies) n += scene().countActive(name);
        return n;
    }
    // The player is not under test here; keeping it alive lets a slow wave finish.
    void heal() { find("Tavi")->getComponent<game::PlayerCtrl>()->HP = 1.0f; }

    void breakBox(int k) {
        const std::string box = "StageBox" + std::to_string(k);
        ASSERT_NE(find(box), nullptr) << box << " is not in the arena";
        for (int hit = 0; hit < 5; ++hit) run("contact " + box + " BULLET");
        run("frames 1");
    }

    // Shoots every ground enemy until all are dead (Enemy4 takes the most hits,
    // 15), then waits for the bodies to be removed.
    void killWave() {
        for (int round = 0; round < 20; ++round) {
            for (const char* name : kGroundEnemies)
                run(std::string("contact-all ") + name + " BULLET");
            run("frames 1");
        }
        heal();
        run("seconds 3.2");
        EXPECT_EQ(living(), 0);
    }
};

TEST_F(WholeGame, BreakingBoxOneReleasesItsWaveAndKillingItPlacesBoxTwo) {
    breakBox(1);
    EXPECT_EQ(find("StageBox1"), nullptr) << "a broken box leaves the arena";
    EXPECT_EQ(scene().countActive("Enemy1"), 27);
    EXPECT_EQ(progress(), 28);
    EXPECT_EQ(enemyCount(), 27);
    EXPECT_EQ(stage(), 1);
    // The wave comes once.
    run("frames 5");
    EXPECT_EQ(scene().spawnCount("Enemy1"), 27);

    killWave();
    EXPECT_EQ(enemyCount(), 0);
    EXPECT_EQ(progress(), 2) << "the count hit 1 and placed the next box";
    EXPECT_EQ(scene().countActive("StageBox2"), 1);
    EXPECT_EQ(takeErrors(), "");
}

TEST_F(WholeGame, FiveBoxesTheBossAndTheEndingPlayThrough) {
    const int wave[] = {27, 40, 40, 55};
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE("box " + std::to_string(k));
        breakBox(k);
        EXPECT_EQ(living(), wave[k - 1]);
        EXPECT_EQ(enemyCount(), wave[k - 1]);
        EXPECT_EQ(stage(), k);
        killWave();
        EXPECT_EQ(scene().countActive("StageBox" + std::to_string(k + 1)), 1);
        EXPECT_EQ(takeErrors(), "");
    }
    EXPECT_EQ(progress(), 1111);

    breakBox(5);
    EXPECT_EQ(stage(), 5);
    EXPECT_EQ(scene().countActive("EnemyBoss1"), 1);
    EXPECT_EQ(scene().countActive("BossStage"), 1);
    EXPECT_EQ(scene().countActive("BossDeadEnding"), 1);
    // The boss fights for a while; the game goes on.
    for (int s = 0; s < 5; ++s) {
        heal();
        run("seconds 1");
    }
    EXPECT_EQ(engine->scene()->name(), "Ingame");

    find("EnemyBoss1")->getComponent<game::EnemyBoss1>()->hp = 0.001f;
    run("contact EnemyBoss1 BULLET\nframes 1");
    EXPECT_LE(progress(), 600);
    for (int s = 0; s < 9; ++s) {
        heal();
        run("seconds 1");
    }
    EXPECT_EQ(engine->scene()->name(), "Ingame") << "the ending waits 10 s";
    run("seconds 1.2");
    EXPECT_EQ(engine->scene()->name(), "Ending");
    EXPECT_EQ(takeErrors(), "");
    run("seconds 10.8");
    EXPECT_EQ(engine->scene()->name(), "Ending");
    run("seconds 0.4");
    EXPECT_EQ(engine->scene()->name(), "Title");
    EXPECT_EQ(takeErrors(), "");
}

}  // namespace
}  // namespace scenetest
