/*
 * Checks the stage boxes from first hit to the next box. Five bullet hits break a box; boxes 1 to
 * 4 then release a wave on their spawn points and raise the enemy, progression and stage counters,
 * while box 5 brings the boss and raises the stage counter alone. Deaths lower the counters again
 * until the stage manager places the next box, which one test follows through the whole chain. The
 * last tests give boxes broken scene data and check the error, at load for a box's own fields and
 * in play for a missing counter.
 */
#include <algorithm>
#include <map>

#include "StageFixture.h"
#include "engine/anim/AnimationController.h"
#include "engine/core/Assert.h"
#include "game/stages/Stage1BoxCtrl.h"
#include "game/stages/Stage5BoxCtrl.h"

namespace gametest {
namespace {

// Away from the origin and turned, so that a position or rotation that was not passed on shows up
// in the checks.
const glm::vec3 kBoxSpot(3, 0, -2);
constexpr float kBoxYaw = 30.0f;

struct WaveCase {
    int box;
    int enemies;      // added to the remaining-enemy count
    int progression;  // added to the progression count
    std::map<std::string, int> released;
};

// Progression rises by more than the number of enemies: 1 extra for box 1, 27 for box 2 and 40 for
// boxes 3 and 4. The extra is what remains after the wave is dead, and it brings the count to the
// manager's next threshold.
const WaveCase kWaves[] = {
    {1, 27, 28, {{"Enemy1", 27}}},
    {2, 40, 67, {{"Enemy1", 30}, {"Enemy2", 10}}},
    {3, 40, 80, {{"Enemy1", 18}, {"Enemy2", 12}, {"Enemy3", 10}}},
    {4, 55, 95, {{"Enemy1", 28}, {"Enemy2", 7}, {"Enemy3", 10}, {"Enemy4", 10}}},
};

// Counts spawns rather than living enemies, so the total does not fall when they are killed.
int released(sb::Scene& scene) {
    int n = 0;
    for (const char* e : {"Enemy1", "Enemy2", "Enemy3", "Enemy4"}) n += scene.spawnCount(e);
    return n;
}

TEST_F(StageTest, FiveBulletHitsBreakAWaveBoxOnceWithItsCountersAndWave) {
    for (const WaveCase& c : kWaves) {
        SCOPED_TRACE("box " + std::to_string(c.box));
        loadArena();
        setCounts(100, 10, 2);
        const std::string name = "StageBox" + std::to_string(c.box) + "Logic";
        sb::GameObject* box = place(name, kBoxSpot, kBoxYaw);
        ASSERT_NE(box, nullptr);
        frames(1);

        // Other tags take nothing, not even a hit point.
        for (const char* tag : {"Bullet", "bullet", "PLAYER", "ENEMY1", "WALL"}) hit(*box, 1, tag);
        hit(*box, 4);
        frames(1);
        EXPECT_EQ(progressCount(), 100);
        EXPECT_EQ(enemyCount(), 10);
        EXPECT_EQ(stageCount(), 2);
        EXPECT_EQ(released(scene()), 0);
        ASSERT_EQ(scene().find(name), box) << "four hits leave the box standing";

        // The fifth breaks it; two more in the same step change nothing.
        hit(*box, 3);
        // Checked before another frame runs: the counters and the wave must change within the hit
        // itself.
        EXPECT_EQ(progressCount(), 100 + c.progression);
        EXPECT_EQ(enemyCount(), 10 + c.enemies);
        EXPECT_EQ(stageCount(), 3);
        EXPECT_EQ(released(scene()), c.enemies);
        for (const auto& [type, count] : c.released) EXPECT_EQ(scene().spawnCount(type), count);
        ASSERT_EQ(scene().spawnCount("Explosion"), 1);
        sb::GameObject* effect = scene().find("Explosion");
        EXPECT_EQ(effect->transform().position(), kBoxSpot);
        // The effect takes the box's position but not its 30 degree turn.
        EXPECT_TRUE(sameRotation(effect->transform().rotation(), glm::quat(1, 0, 0, 0)));

        frames(1);
        EXPECT_EQ(scene().find(name), nullptr) << "the box is gone at the end of the frame";
    }
}

TEST_F(StageTest, WaveEnemiesStandOnTheirSpawnPointsInPointOrder) {
    loadArena();
    sb::GameObject* box = place("StageBox3Logic", kBoxSpot, kBoxYaw);
    frames(1);
    // Positions and turns are copied before the hits, since the points are children of the box and
    // go away with it.
    std::vector<glm::vec3> points;
    std::vector<glm::quat> turns;
    for (int i = 1; i <= 40; ++i) {
        sb::Transform* p = box->transform().find("./p" + std::to_string(i));
        ASSERT_NE(p, nullptr);
        points.push_back(p->position());
        turns.push_back(p->rotation());
    }
    hit(*box, 5);

    // Type per point, p1 first: 1 = Enemy1 ...
    const std::string expected = "1121121111111111111122222222223333333333";
    auto wave = live({"Enemy1", "Enemy2", "Enemy3"});
    ASSERT_EQ(wave.size(), expected.size());
    for (size_t i = 0; i < wave.size(); ++i) {
        SCOPED_TRACE("p" + std::to_string(i + 1));
        EXPECT_EQ(wave[i]->name(), std::string("Enemy") + expected[i]);
        EXPECT_LT(glm::distance(wave[i]->transform().position(), points[i]), 1e-4f);
        EXPECT_TRUE(sameRotation(wave[i]->transform().rotation(), turns[i]));
    }
}

TEST_F(StageTest, BoxFiveBringsTheBossAndStopsTheEnemyLabel) {
    loadArena();
    // The progression is where the manager leaves it after placing box 5, and the enemy count may
    // be negative. Both must come through unchanged, as the boss belongs to neither count.
    setCounts(1111, -3, 4);
    sb::GameObject* box = place("StageBox5Logic", kBoxSpot, kBoxYaw);
    frames(1);
    const glm::vec3 bossPoint = box->transform().find("./p9")->position();
    const glm::quat bossTurn = box->transform().find("./p9")->rotation();

    hit(*box, 4, "BULLET");
    hit(*box, 1, "ENEMY1");
    EXPECT_EQ(scene().spawnCount("EnemyBoss1"), 0);
    EXPECT_FALSE(triggerSet("Canvas_UI", "ECstop"));
    // Four bullets have counted and the ENEMY1 contact has not, so the first of these three is the
    // fifth hit. The other two must not bring a second boss.
    hit(*box, 3);

    EXPECT_EQ(stageCount(), 5);
    EXPECT_EQ(progressCount(), 1111);
    EXPECT_EQ(enemyCount(), -3);
    EXPECT_TRUE(triggerSet("Canvas_UI", "ECstop"));
    ASSERT_EQ(scene().spawnCount("EnemyBoss1"), 1);
    sb::GameObject* boss = scene().find("EnemyBoss1");
    EXPECT_LT(glm::distance(boss->transform().position(), bossPoint), 1e-4f);
    EXPECT_TRUE(sameRotation(boss->transform().rotation(), bossTurn));
    ASSERT_EQ(scene().spawnCount("BossStage"), 1);
    sb::GameObject* bossStage = scene().find("BossStage");
    EXPECT_EQ(bossStage->transform().position(), kBoxSpot);
    // The boss stage takes over the box's turn, while the explosion below keeps the default
    // rotation.
    EXPECT_TRUE(sameRotation(bossStage->transform().rotation(), yaw(kBoxYaw)));
    ASSERT_EQ(scene().spawnCount("Explosion"), 1);
    EXPECT_TRUE(
        sameRotation(scene().find("Explosion")->transform().rotation(), glm::quat(1, 0, 0, 0)));

    frames(1);
    EXPECT_EQ(scene().find("StageBox5Logic"), nullptr) << "box5all holds the box";
    // The boss stage is spawned outside box5all, so removing that group does not take it along.
    EXPECT_EQ(scene().find("BossStage"), bossStage) << "the boss stage stays";
    EXPECT_EQ(stageCount(), 5);
}

TEST_F(StageTest, BoxFiveRemovesBox5AllNotItsOwnObject) {
    loadArena(R"(,
      {"name": "Box5Group", "children": [
        {"name": "Box5", "components": [{"type": "Stage5BoxCtrl", "box5all": "Box5Group",
          "EnemyBoss1": "@EnemyBoss1", "p9": "Box5Group/BossSpot"}]},
        {"name": "BossSpot", "position": [0, 0, 9]}]})");
    // Here the box is a child of box5all instead of being that object itself. The check on the
    // group's path fails if the box removes just its own object, because the group and BossSpot
    // would remain.
    sb::GameObject* box = object("Box5Group/Box5");
    EXPECT_EQ(box->getComponent<game::Stage5BoxCtrl>()->hp, 5.0f);
    hit(*box, 5);
    frames(1);
    EXPECT_EQ(scene().findPath("Box5Group"), nullptr);
    EXPECT_EQ(scene().spawnCount("EnemyBoss1"), 1);
}

// Box 1 in the arena, boxes 2 to 5 placed by the stage manager; each stand-in
// enemy's death lowers both counters as a ground enemy does.
TEST_F(StageTest, TheWholeChainPlacesBoxesTwoToFiveInOrder) {
    loadArena();
    place("StageBox1Logic", glm::vec3(0, 0, 6), 0.0f);
    frames(1);
    const glm::vec3 boxPos = object("StageManager/BoxPos")->transform().position();
    // The count lands on a threshold with the last death of each wave. Box 1 adds 28 and 27 deaths
    // leave 1, which the manager steps to 2. Then 2 + 67 - 40 = 29 steps to 30, 30 + 80 - 40 = 70
    // steps to 71, and 71 + 95 - 55 = 111 steps to 1111.
    const int waves[] = {27, 40, 40, 55};
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE("wave " + std::to_string(k));
        sb::GameObject* box = scene().find("StageBox" + std::to_string(k) + "Logic");
        ASSERT_NE(box, nullptr);
        hit(*box, 5);
        frames(1);
        EXPECT_EQ(enemyCount(), waves[k - 1]);
        EXPECT_EQ(stageCount(), k);
        const std::string next = "StageBox" + std::to_string(k + 1) + "Logic";
        for (int kill = 0; kill < waves[k - 1]; ++kill) {
            // Tested before every kill, so a box that appears while an enemy of the wave is still
            // alive fails with the number of kills so far.
            ASSERT_EQ(scene().spawnCount(next), 0) << "placed with " << kill << " kills";
            killOne();
            frames(1);
        }
        EXPECT_EQ(enemyCount(), 0);
        ASSERT_EQ(scene().spawnCount(next), 1);
        // Taking the sounds also empties the list, so each wave is checked for its own single
        // sound.
        const auto plays = takePlays();
        EXPECT_EQ(std::count_if(plays.begin(), plays.end(),
                                [](const auto& p) { return p.clipName == "stageend"; }),
                  1)
            << "one stage-end sound per box";
        EXPECT_LT(glm::distance(scene().find(next)->transform().position(), boxPos), 1e-4f);
    }
    EXPECT_EQ(progressCount(), 1111);
    // All 162 were released, although none is left alive at this point.
    EXPECT_EQ(released(scene()), 27 + 40 + 40 + 55);
    hit(*scene().find("StageBox5Logic"), 5);
    frames(1);
    EXPECT_EQ(stageCount(), 5);
    EXPECT_EQ(scene().spawnCount("EnemyBoss1"), 1);
    EXPECT_EQ(progressCount(), 1111);
    for (int k = 2; k <= 5; ++k)
        EXPECT_EQ(scene().spawnCount("StageBox" + std::to_string(k) + "Logic"), 1);
}

TEST_F(StageTest, BoxOneKeepsItsSceneValueAndStartsAtFiveHitPoints) {
    loadArena(R"(,
      {"name": "Box1", "components": [{"type": "Stage1BoxCtrl", "hp": 2, "maxhp": 9,
        "ECount": 27, "Enemy1": "@Enemy1", "wave": "p1 Enemy1", "progression": 1,
        "p1": "./p1"}], "children": [{"name": "p1"}]})");
    auto* box = component<game::Stage1BoxCtrl>("Box1");
    // Both hit point fields are overwritten with 5, whatever the scene says. ECount keeps its 27
    // even though this wave releases one enemy, so it is not derived from the wave.
    EXPECT_EQ(box->hp, 5.0f);
    EXPECT_EQ(box->maxhp, 5.0f);
    EXPECT_EQ(box->ECount, 27);
    // The scene names none of these three; the box looks them up by object name.
    EXPECT_EQ(box->SM.get(), object("StageManager"));
    EXPECT_EQ(box->EC.get(), object("EnemyCount"));
    EXPECT_EQ(box->SN.get(), object("STAGE"));
}

// A box's wave is its scene data: one that cannot be released as written is refused when the
// scene loads, naming the box, its component and the field.
TEST_F(StageTest, AStageBoxWhoseWaveCannotBeReleasedIsRefusedAtLoad) {
    // An empty expected text means the scene must load. That first case also shows that two points
    // may share one object. The other cases break one rule each: a wave must be present, name an
    // enemy for each run, count upwards, stay within 40 points and the box's own templates, and
    // use just points and templates that are set; progression must be given as well.
    struct Case {
        const char* fields;
        const char* expected;
    } cases[] = {
        {R"("progression": 5, "wave": "p1-p2 Enemy1", "p1": "./P", "p2": "./P")", ""},
        {R"("progression": 5, "p1": "./P")", "field 'wave': no spawn points"},
        {R"("progression": 5, "wave": "p1 Enemy1, p2", "p1": "./P")", "run 'p2' names no enemy"},
        {R"("progression": 5, "wave": "p3-p1 Enemy1")", "counts down"},
        {R"("progression": 5, "wave": "p40-p41 Enemy1")", "beyond the box's 40 spawn points"},
        {R"("progression": 5, "wave": "p1 Enemy3", "p1": "./P")", "or its 2 enemy templates"},
        {R"("progression": 5, "wave": "p1-p2 Enemy1", "p1": "./P")", "field 'p2' is not set"},
        {R"("progression": 5, "wave": "p1 Enemy2", "p1": "./P")", "field 'Enemy2' is not set"},
        {R"("wave": "p1 Enemy1", "p1": "./P")", "field 'progression'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        // The fragment starts with a comma because it is added to the arena's list of objects.
        // Enemy1 is set for all cases, so a complaint about Enemy2 or Enemy3 comes from the wave.
        const std::string err = arenaError(std::string(R"(,
          {"name": "Box", "components": [{"type": "Stage2BoxCtrl", "Enemy1": "@Enemy1", )") +
                                           c.fields + R"(}], "children": [{"name": "P"}]})");
        if (!*c.expected) {
            EXPECT_EQ(err, "");
            continue;
        }
        EXPECT_NE(err.find("test scene"), std::string::npos) << err;
        EXPECT_NE(err.find("'Box'"), std::string::npos) << err;
        EXPECT_NE(err.find("Stage2BoxCtrl"), std::string::npos) << err;
        EXPECT_NE(err.find(c.expected), std::string::npos) << err;
    }
}

// The first case sets all three fields a boss box needs, and each later one leaves out a different
// field, which the error must name.
TEST_F(StageTest, ABoxFiveThatCannotBringTheBossIsRefusedAtLoad) {
    struct Case {
        const char* fields;
        const char* missing;  // "" when it loads
    } cases[] = {
        {R"("box5all": ".", "EnemyBoss1": "@EnemyBoss1", "p9": "./P")", ""},
        {R"("EnemyBoss1": "@EnemyBoss1", "p9": "./P")", "box5all"},
        {R"("box5all": ".", "p9": "./P")", "EnemyBoss1"},
        {R"("box5all": ".", "EnemyBoss1": "@EnemyBoss1")", "p9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        const std::string err = arenaError(
            std::string(R"(, {"name": "Box", "components": [{"type": "Stage5BoxCtrl", )") +
            c.fields + R"(}], "children": [{"name": "P"}]})");
        if (!*c.missing) {
            EXPECT_EQ(err, "");
            continue;
        }
        EXPECT_NE(err.find("'Box'"), std::string::npos) << err;
        EXPECT_NE(err.find(std::string("field '") + c.missing + "'"), std::string::npos) << err;
    }
}

// Breaking box 5 hides the HUD's enemy count through the interface controller's "ECstop". A
// controller it drives without that trigger refuses the scene at load, naming the file, the
// box, its component, the controller's object and the parameter, rather than losing the
// trigger in play.
TEST_F(StageTest, ABoxFiveDrivingAnInterfaceWithoutItsTriggerIsRefusedAtLoad) {
    struct Case {
        const char* controller;
        const char* expected;  // "" when it loads
    } cases[] = {
        {"stage_test", ""},
        {"stage_test_no_stop", "controller 'NoStop' has no trigger parameter 'ECstop'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.controller);
        // EC is pointed at a second interface object, so the arena's own Canvas_UI, which has the
        // trigger, plays no part in the result.
        const std::string err = arenaError(
            std::string(R"(, {"name": "OtherUI", "components": [{"type": "AnimationController", )"
                        R"("controller": ")") +
            c.controller +
            R"("}]}, {"name": "Box", "components": [{"type": "Stage5BoxCtrl", "box5all": ".", )"
            R"("EnemyBoss1": "@EnemyBoss1", "p9": "./P", "EC": "OtherUI"}], )"
            R"("children": [{"name": "P"}]})");
        if (!*c.expected) {
            EXPECT_EQ(err, "");
            continue;
        }
        // The parts are searched for one by one, so a failure tells which piece of the message is
        // missing.
        for (const char* part : {"test scene: object 'Box', component 'Stage5BoxCtrl'",
                                 "EC: AnimationController on 'OtherUI'", c.expected})
            EXPECT_NE(err.find(part), std::string::npos) << part << " in: " << err;
    }
}

// The counters are found by name. An object of that name without its counter is a mistake in
// the scene's data: the error names the scene, the object and the missing counter, once, and
// the game goes on without that counter (a scene file never stops the game).
TEST_F(StageTest, ACounterObjectWithoutItsCounterIsReportedOnce) {
    // EnemyCount exists but has no component. The enemy and boss templates are bare names, there
    // so that the included box templates can resolve their references.
    load(R"({
      "include": ["templates/hit_effects.json", "templates/stage_logic.json"],
      "objects": [{"name": "EnemyCount"}],
      "templates": [{"name": "Enemy1"}, {"name": "Enemy2"}, {"name": "Enemy3"},
                    {"name": "Enemy4"}, {"name": "EnemyBoss1"}, {"name": "BossStage"}]})");
    sb::GameObject* box = place("StageBox1Logic", kBoxSpot, kBoxYaw);
    ASSERT_NE(box, nullptr);
    frames(1);
    // Clears what loading logged, so the count below covers the break and the frames after it.
    engine->log().take();
    hit(*box, 5);
    // Thirty more frames give a report that is repeated per frame the chance to show up.
    frames(30);
    const auto errors = engine->log().take();
    // Counts just the message about EnemyCount, so other logged errors do not affect the result;
    // they are printed if the check fails.
    const auto unwired = std::count_if(errors.begin(), errors.end(), [](const std::string& e) {
        return e.find("object 'EnemyCount' has no EnemyCountManager") != std::string::npos;
    });
    EXPECT_EQ(unwired, 1) << ::testing::PrintToString(errors);
}

}  // namespace
}  // namespace gametest
