/*
 * Checks a zone that takes bullet hits and, when its hit points run out, releases one enemy for
 * each template it has, plays its effect and is removed at the end of the frame. Unlike the stage
 * boxes, it keeps the hp written in the scene and leaves the three stage counters alone.
 */
#include "StageFixture.h"
#include "game/stages/MonsterZoneCtrl.h"

namespace gametest {
namespace {

int released(sb::Scene& scene) {
    int n = 0;
    for (const char* e : {"Enemy1", "Enemy2", "Enemy3", "Enemy4"}) n += scene.spawnCount(e);
    return n;
}

TEST_F(StageTest, MonsterZoneTakesItsHitPointsFromTheSceneAndReleasesOneEnemyPerType) {
    loadArena();
    setCounts(50, 7, 2);
    sb::GameObject* zone = place("MonsterZone", glm::vec3(-5, 0, 4), 60.0f);
    frames(1);
    auto* ctrl = zone->getComponent<game::MonsterZoneCtrl>();
    EXPECT_EQ(ctrl->hp, 3.0f);
    EXPECT_EQ(ctrl->maxhp, 5.0f);

    // The PLAYER contact costs nothing, so the two hits after it take hp from 3 to 1.
    hit(*zone, 1, "PLAYER");
    hit(*zone, 2);
    EXPECT_EQ(ctrl->hp, 1.0f);
    EXPECT_EQ(released(scene()), 0);
    // Read before the zone breaks, as the zone and its points are gone after the next frame.
    const glm::vec3 p3 = zone->transform().find("./p3")->position();
    // The first of these breaks the zone; the second must not release a second set.
    hit(*zone, 2);

    for (const char* e : {"Enemy1", "Enemy2", "Enemy3", "Enemy4"}) {
        SCOPED_TRACE(e);
        ASSERT_EQ(scene().spawnCount(e), 1);
        // The zone is turned by 60 degrees, so an enemy that took over its rotation would fail
        // here.
        EXPECT_TRUE(sameRotation(scene().find(e)->transform().rotation(), glm::quat(1, 0, 0, 0)))
            << "zone enemies face the world's default direction";
    }
    EXPECT_LT(glm::distance(scene().find("Enemy3")->transform().position(), p3), 1e-4f);
    EXPECT_EQ(scene().spawnCount("Explosion"), 1);
    EXPECT_EQ(progressCount(), 50);
    EXPECT_EQ(enemyCount(), 7);
    EXPECT_EQ(stageCount(), 2);
    frames(1);
    EXPECT_EQ(scene().find("MonsterZone"), nullptr);
}

TEST_F(StageTest, MonsterZoneSkipsUnsetTemplatesAndEffect) {
    struct Case {
        const char* fields;
        int enemies;
        int effects;
    } cases[] = {
        {R"("Enemy3": "@Enemy3", "BE1": "@Explosion")", 1, 1},
        {R"("BE1": "@Explosion")", 0, 1},
        {R"("Enemy1": "@Enemy1", "Enemy4": "@Enemy4")", 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        loadArena(std::string(R"(,
          {"name": "Zone", "position": [1, 0, 1], "components": [{"type": "MonsterZoneCtrl",
            "maxhp": 1, "p1": "./A", "p2": "./B", "p3": "./C", "p4": "./D", )") +
                  c.fields + R"(}], "children": [{"name": "A", "position": [1, 0, 0]},
            {"name": "B"}, {"name": "C", "position": [0, 0, 3]}, {"name": "D"}]})");
        hit(*object("Zone"), 1);
        EXPECT_EQ(released(scene()), c.enemies);
        EXPECT_EQ(scene().spawnCount("Explosion"), c.effects);
        // The case with one enemy is the one that sets Enemy3. It stands on p3: zone (1, 0, 1)
        // plus child C (0, 0, 3) gives (1, 0, 4).
        if (c.enemies == 1) {
            EXPECT_LT(
                glm::distance(scene().find("Enemy3")->transform().position(), glm::vec3(1, 0, 4)),
                1e-4f);
        }
        frames(1);
        EXPECT_EQ(scene().findPath("Zone"), nullptr)
            << "the zone breaks even with nothing to release";
    }
}

}  // namespace
}  // namespace gametest
