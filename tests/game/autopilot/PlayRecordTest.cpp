// The play record tells hits by what dealt them, counts each death once with its
// stage, starts afresh after a restart and stops the clock at the ending.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/setup/EngineSetup.h"
#include "game/GameTypes.h"
#include "game/autopilot/PlayRecord.h"
#include "game/player/PlayerCtrl.h"
#include "game/stages/StageCount.h"

namespace {

TEST(PlayRecordAmounts, TheAmountLostNamesTheThreatWhenNoObjectDoes) {
    struct Case {
        float lost;
        const char* threat;
    };
    const Case cases[] = {{0.11f, "EnemyBullet"},  {0.13f, "Enemy5"},       {0.2f, "EnergyBall"},
                          {0.15f, "Enemy3Bullet"}, {0.08f, "Enemy3Bullet"}, {0.9f, "unknown"}};
    for (const Case& c : cases) EXPECT_EQ(game::PlayRecord::threatForAmount(c.lost), c.threat);
}

class PlayRecordGame : public ::testing::Test {
  protected:
    void SetUp() override {
        sb::EngineConfig config;
        config.dataRoot = ".";  // tests run from the repository root
        engine = std::make_unique<sb::Engine>(game::allComponentTypes(), config);
        sb::installEngine(*engine, /*headless=*/true);
        load("Ingame");
    }
    void load(const char* scene) {
        std::string err;
        ASSERT_TRUE(engine->loadSceneNow(scene, err)) << err;
    }
    void frame() {
        engine->frame(1.0f / 60.0f);
        record.observe(*engine);
    }
    game::PlayerCtrl& vitals() {
        return *engine->scene()->find("Tavi")->getComponent<game::PlayerCtrl>();
    }
    int hits(const char* threat) {
        auto it = record.hits().find(threat);
        return it == record.hits().end() ? 0 : it->second;
    }

    std::unique_ptr<sb::Engine> engine;
    game::PlayRecord record;
};

TEST_F(PlayRecordGame, HitsByWhatWentAwayDeathsOnceAndTheEndingStopsTheClock) {
    frame();
    // A barrage shot costs what a basic one does: only the object that went away
    // beside the player tells them apart.
    sb::Scene& scene = *engine->scene();
    sb::GameObject& shot = scene.createObject("BossBullet");
    shot.transform().setPosition(scene.find("Tavi")->transform().position() +
                                 glm::vec3(0.5f, 1.0f, 0.0f));
    frame();
    scene.destroy(shot);
    vitals().HP -= 0.11f;
    frame();
    EXPECT_EQ(hits("BossBullet"), 1);
    EXPECT_EQ(hits("EnemyBullet"), 0);

    vitals().HP -= 0.13f;  // nothing beside the player: the amount tells
    frame();
    EXPECT_EQ(hits("Enemy5"), 1);

    scene.find("STAGE")->getComponent<game::StageCount>()->Stagenumber = 3;
    vitals().HP = 0.0f;
    frame();
    vitals().HP = -0.5f;  // lower still while dead: no hit, no second death
    frame();
    ASSERT_EQ(record.deaths().size(), 1u);
    EXPECT_EQ(record.deaths()[0].stage, 3);
    EXPECT_EQ(record.hits().size(), 3u) << "the fatal blow is a hit, of unknown source";

    load("Ingame");  // the restart: full HP again is no hit, and no death
    frame();
    frame();
    EXPECT_EQ(record.deaths().size(), 1u);
    EXPECT_FALSE(record.won());

    load("Ending");
    frame();
    const double minutes = record.minutes();
    EXPECT_TRUE(record.won());
    EXPECT_NEAR(minutes, 9.0 / 60.0 / 60.0, 1e-6) << "nine frames of 1/60 s";
    frame();
    EXPECT_EQ(record.minutes(), minutes);
    EXPECT_EQ(record.furthestStage(), 3);
}

}  // namespace
