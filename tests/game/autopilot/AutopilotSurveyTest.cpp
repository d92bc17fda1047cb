// What the expert autopilot makes of the scene it reads: each case plays the shipped
// "Ingame" scene from its start with one thing added (beside a game left as it is, where
// that shows the difference) and checks that the autopilot's walk and shots answer it.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/setup/EngineSetup.h"
#include "game/GameTypes.h"
#include "game/autopilot/Autopilot.h"
#include "game/autopilot/EnemyLook.h"
#include "game/enemies/Enemy1.h"
#include "game/player/PlayerNames.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

float groundDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

// One game played by the expert from the start of "Ingame".
struct Game {
    game::Autopilot pilot;  // declared first, so the engine goes before it
    std::unique_ptr<sb::Engine> engine;

    Game() {
        sb::EngineConfig config;
        config.dataRoot = ".";  // tests run from the repository root
        engine = std::make_unique<sb::Engine>(game::allComponentTypes(), config);
        sb::installEngine(*engine, /*headless=*/true);
        std::string err;
        EXPECT_TRUE(engine->loadSceneNow("Ingame", err)) << err;
        pilot.attach(*engine);
    }
    ~Game() { game::Autopilot::detach(*engine); }

    sb::Scene& scene() { return *engine->scene(); }
    glm::vec3 player() { return scene().find("PlayerCharacter")->transform().position(); }
    void play(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) engine->frame(kFrame);
    }
    sb::GameObject* spawn(const char* templateName, const glm::vec3& at) {
        const sb::TemplateRef t = scene().templateNamed(templateName);
        EXPECT_TRUE(t) << templateName;
        return t ? scene().spawn(*t.get(), at, {1, 0, 0, 0}) : nullptr;
    }
};

// A floor warning (where a boss's energy ball will land) put under the autopilot while it
// stands shooting box 1 from afar: it steps off the warning, where it would stand still.
TEST(AutopilotSurvey, StepsOffAFloorWarningUnderIt) {
    constexpr float kStart = 2.0f;  // s: it walked back by 1.2 s and stands breaking box 1
    constexpr float kWatch = 1.0f;  // s: the warning's particles run 1.2 s
    glm::vec3 stand;
    float plainMoved = 0.0f;
    {
        Game plain;
        plain.play(kStart);
        stand = plain.player();
        plain.play(kWatch);
        plainMoved = groundDistance(plain.player(), stand);
    }
    EXPECT_LT(plainMoved, 0.5f) << "without the warning it stands where it is";

    Game warned;
    warned.play(kStart);
    ASSERT_LT(groundDistance(warned.player(), stand), 0.01f) << "the two games start alike";
    ASSERT_TRUE(warned.spawn("EnergyWarring", {stand.x, 0.0f, stand.z}));
    warned.play(kWatch);
    EXPECT_GT(groundDistance(warned.player(), stand), 1.0f) << "it stepped off the warning";
}

// Of two idle enemies, the one to take first is the one whose place to shoot it from is the
// shortest walk, not the one that stands nearest: here the nearer stands behind the
// crates by the start, so shooting it means walking out from behind them, while the other
// can be shot from where the player stands. (One shot kills an idle type 1.)
TEST(AutopilotSurvey, ShootsFirstTheIdleEnemyWithTheNearestPlaceToShootItFrom) {
    Game g;
    const glm::vec3 start = g.player();
    // 11 units out past crates 1 and 2, and 11.5 units out in the open: both beyond the
    // 9 units they are made to wake at here (the shipped range is a tuning that changes),
    // and 15.8 units apart, so either can be taken alone.
    const sb::Ref<sb::GameObject> hidden(g.spawn("Enemy1", start + glm::vec3(-7.78f, 0, 7.78f)));
    const sb::Ref<sb::GameObject> open(g.spawn("Enemy1", start + glm::vec3(7.99f, 0, 8.27f)));
    ASSERT_TRUE(hidden && open);
    for (const sb::Ref<sb::GameObject>& e : {hidden, open})
        e->getComponent<game::Enemy1>()->FindRange = 9.0f;
    auto live = [](const sb::Ref<sb::GameObject>& e) {
        return e && game::autopilot::lookAtEnemy(*e.get()).live;
    };
    auto awake = [](const sb::Ref<sb::GameObject>& e) {
        return e && game::autopilot::lookAtEnemy(*e.get()).awake;
    };
    float t = 0.0f;
    for (; t < 5.0f && live(hidden) && live(open); t += kFrame) g.play(kFrame);
    EXPECT_FALSE(live(open)) << "the one in the open was shot first";
    EXPECT_TRUE(live(hidden) && !awake(hidden)) << "while the one behind the crates stayed idle";
    // Then it walks out from behind the crates to take the other.
    for (; t < 12.0f && live(hidden); t += kFrame) g.play(kFrame);
    EXPECT_FALSE(live(hidden)) << "the one behind the crates was shot next";
}

// What the autopilot reads of each kind of enemy: live with its type while it stands, and no
// longer live once shot down, though the body lingers in the scene for its death.
TEST(AutopilotSurvey, EachEnemyReadsLiveUntilShotDown) {
    Game g;
    const glm::vec3 far = g.player() + glm::vec3(0.0f, 0.0f, 30.0f);  // beyond every wake range
    for (int type = 1; type <= 5; ++type) {
        const std::string name = "Enemy" + std::to_string(type);
        SCOPED_TRACE(name);
        sb::GameObject* enemy = g.spawn(name.c_str(), far);
        ASSERT_TRUE(enemy);
        const sb::Ref<sb::GameObject> held(enemy);
        g.play(kFrame);
        const game::autopilot::EnemyLook before = game::autopilot::lookAtEnemy(*enemy);
        EXPECT_TRUE(before.live);
        EXPECT_EQ(before.type, type);
        sb::Contact shot;
        shot.otherTag = game::tag::kBullet;
        for (int i = 0; i < 50 && held && game::autopilot::lookAtEnemy(*enemy).live; ++i)
            g.scene().deliverContact(*enemy, shot);
        ASSERT_TRUE(held) << "still in the scene for its death";
        EXPECT_FALSE(game::autopilot::lookAtEnemy(*enemy).live);
    }
}

}  // namespace
