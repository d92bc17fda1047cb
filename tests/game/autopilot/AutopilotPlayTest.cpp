// The autopilot plays the shipped game from the title through its on-screen
// controls only, at fixed 1/60 s frames, as `stagebreak --headless --autopilot`.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/setup/EngineSetup.h"
#include "game/GameTypes.h"
#include "game/autopilot/Autopilot.h"
#include "game/player/PlayerCtrl.h"
#include "game/stages/StageManager.h"

namespace {

class AutopilotPlay : public ::testing::Test {
  protected:
    void SetUp() override {
        sb::EngineConfig config;
        config.dataRoot = ".";  // tests run from the repository root
        engine = std::make_unique<sb::Engine>(game::allComponentTypes(), config);
        sb::installEngine(*engine, /*headless=*/true);
        std::string err;
        ASSERT_TRUE(engine->loadSceneNow("Title", err)) << err;
        pilot.attach(*engine);
    }
    void TearDown() override { game::Autopilot::detach(*engine); }

    // Frames of 1/60 s until the condition holds or the seconds run out; seconds taken.
    template <class F>
    float runUntil(float seconds, F done) {
        int n = 0;
        while (!done() && n < static_cast<int>(seconds * 60.0f)) {
            engine->frame(1.0f / 60.0f);
            ++n;
        }
        return n / 60.0f;
    }
    sb::GameObject* find(const char* name) { return engine->scene()->find(name); }
    // Frames of 1/60 s for that long, counting the wave enemies that die in every game
    // played meanwhile: each death lowers the progression count by one.
    int killsIn(float seconds) {
        int kills = 0;
        sb::Ref<sb::GameObject> game(find("StageManager"));
        int last = progress();
        runUntil(seconds, [&] {
            sb::GameObject* now = find("StageManager");
            if (now && game.get() == now && progress() < last) kills += last - progress();
            game.reset(now);
            last = progress();
            return false;
        });
        return kills;
    }
    bool inGame() { return engine->scene()->name() == "Ingame"; }
    int progress() {
        auto* sm = find("StageManager");
        return sm ? sm->getComponent<game::StageManager>()->Count : 0;
    }

    game::Autopilot pilot;  // declared first, so the engine goes before it
    std::unique_ptr<sb::Engine> engine;
};

TEST_F(AutopilotPlay, FromTheTitleItBreaksBoxOneAndKillsEnemiesOfItsWave) {
    EXPECT_LT(runUntil(3.0f, [&] { return inGame(); }), 3.0f) << "the title button was clicked";
    ASSERT_TRUE(inGame());
    ASSERT_NE(find("StageBox1"), nullptr);

    // It breaks the box from a fighting range, not from beyond its wave's sight, which
    // lifts the count to 28 (27 enemies plus one).
    const sb::Ref<sb::GameObject> box(find("StageBox1"));
    const glm::vec3 boxAt = box->transform().position();
    glm::vec3 stand{0.0f};
    EXPECT_LT(runUntil(30.0f,
                       [&] {
                           stand = find("PlayerCharacter")->transform().position();
                           return !box;
                       }),
              30.0f)
        << "box 1 is broken";
    EXPECT_LT(glm::length(glm::vec2(stand.x - boxAt.x, stand.z - boxAt.z)), 14.0f)
        << "from a fighting range";
    EXPECT_GE(progress(), 28);
    EXPECT_EQ(engine->scene()->spawnCount("Enemy1"), 27);

    // It kills about twenty in the next 90 s, in one game or across a restart: any change
    // to the physics or the arena makes a different game.
    EXPECT_GE(killsIn(90.0f), 9) << "enemies of the wave died";
}

TEST_F(AutopilotPlay, ItClearsTheFirstWaveAndBreaksBoxTwo) {
    runUntil(3.0f, [&] { return inGame(); });
    ASSERT_TRUE(inGame());
    // Wave 1 takes it about 100 to 120 s; 600 s leaves room for a game over on the way.
    // Box 2's wave brings the first type-2 enemies.
    runUntil(600.0f, [&] { return engine->scene()->spawnCount("Enemy2") > 0; });
    EXPECT_EQ(engine->scene()->spawnCount("Enemy2"), 10) << "box 2 broken";
}

TEST_F(AutopilotPlay, AfterAGameOverItClicksRestartAndPlaysOn) {
    runUntil(3.0f, [&] { return inGame(); });
    ASSERT_TRUE(inGame());
    const sb::Ref<sb::GameObject> firstGame(find("StageManager"));
    // A test may write game fields; the autopilot never does.
    find("Tavi")->getComponent<game::PlayerCtrl>()->HP = 0.0f;
    EXPECT_LT(runUntil(5.0f, [&] { return !firstGame; }), 5.0f);
    ASSERT_TRUE(inGame());
    EXPECT_LT(runUntil(30.0f, [&] { return find("StageBox1") == nullptr; }), 30.0f)
        << "the new game is played: its box 1 breaks";
}

}  // namespace
