// The boss stage's minion spawner, on the BossStage template that box 5 leaves.
#include "BossFixture.h"

namespace bosstest {
namespace {

using MinionSpawner = BossTest;

TEST_F(MinionSpawner, AnnouncesOnlyAtExactly1111AndBringsEightMinionsFifteenSecondsLater) {
    loadStage();
    sb::GameObject* stage = spawnTemplate("BossStage", {5, 0, 5});
    for (int off : {1110, 1112, 601}) {
        stageCount() = off;
        frames(3);
        EXPECT_EQ(stageCount(), off);
        EXPECT_EQ(count("EnemyBirthEffect"), 0);
    }
    stageCount() = 1111;
    frames(1);
    EXPECT_EQ(stageCount(), 1119);
    ASSERT_EQ(count("EnemyBirthEffect"), 8);
    EXPECT_EQ(count("Enemy1") + count("Enemy3"), 0);

    // The count moving meanwhile changes nothing about the arrival.
    stageCount() = 1115;
    runSeconds(14.9f);
    EXPECT_EQ(count("Enemy1") + count("Enemy3"), 0);
    takePlays();
    runSeconds(0.2f);
    EXPECT_EQ(plays(takePlays(), "birth", 1), 1);
    EXPECT_EQ(stageCount(), 1115);

    // Four of each type, each at its spawn point, in the order of the points.
    const char* expected[] = {"Enemy1", "Enemy3", "Enemy1", "Enemy3",
                              "Enemy1", "Enemy1", "Enemy3", "Enemy3"};
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 point =
            stage->transform().find("EnemySpawnPos" + std::to_string(i + 1))->position();
        int here = 0;
        for (auto* o : roots(expected[i]))
            if (glm::distance(o->transform().position(), point) < 1e-3f) ++here;
        EXPECT_EQ(here, 1) << "EnemySpawnPos" << i + 1;
    }
    EXPECT_EQ(count("Enemy1"), 4);
    EXPECT_EQ(count("Enemy3"), 4);

    // The wave killed: back at 1111, the next one is announced.
    stageCount() = 1111;
    frames(1);
    EXPECT_EQ(stageCount(), 1119);
    EXPECT_EQ(count("EnemyBirthEffect"), 16);
    runSeconds(15.1f);
    EXPECT_EQ(count("Enemy1") + count("Enemy3"), 16);
}

}  // namespace
}  // namespace bosstest
