#include "EnemyFixture.h"
#include "engine/core/Scene.h"
#include "game/enemies/Enemy5.h"

namespace enemytest {
namespace {

TEST_F(EnemyTest, MinionDiesOnTheSecondBulletAndLeavesTheCountersAlone) {
    sb::GameObject* object = spawn("Enemy5", {0, 0, 30});
    auto* minion = object->getComponent<game::Enemy5>();
    minion->FindRange = 10.0f;  // the default sight, short of the player 42 m off
    frames(1);
    const int enemies = enemyCount(), progress = stageCount();
    contact(*object, "BULLET");
    frames(1);
    EXPECT_FLOAT_EQ(minion->hp, 0.5f);
    EXPECT_EQ(live("Enemy5"), 1);
    EXPECT_EQ(minion->ES, game::EnemyState::Idle);  // a hit does not widen its sight
    contact(*object, "BULLET");
    contact(*object, "PLAYER");  // same step: it has already burst
    frames(1);
    EXPECT_EQ(live("Enemy5"), 0);
    EXPECT_EQ(scene().spawnCount("MinionBurst"), 1);
    EXPECT_FLOAT_EQ(playerHp(), 1.0f);
    EXPECT_EQ(enemyCount(), enemies);
    EXPECT_EQ(stageCount(), progress);
}

TEST_F(EnemyTest, MinionCostsThePlayerPointThirteenAndStopsOnTheShield) {
    sb::GameObject* first = spawn("Enemy5", {0, 0, 5});
    sb::GameObject* second = spawn("Enemy5", {0, 0, -5});
    frames(1);
    contact(*first, "PLAYER");
    frames(1);
    EXPECT_FLOAT_EQ(playerHp(), 1.0f - 0.13f);
    contact(*second, "SHIELD");
    frames(1);
    EXPECT_FLOAT_EQ(playerHp(), 1.0f - 0.13f);
    EXPECT_EQ(live("Enemy5"), 0);
    EXPECT_EQ(scene().spawnCount("MinionBurst"), 2);
    // No second burst at 8 s from a minion already gone.
    runSeconds(8.5f);
    EXPECT_EQ(scene().spawnCount("MinionBurst"), 2);
}

TEST_F(EnemyTest, MinionRunsAtANearPlayerAndBurstsAtEightSeconds) {
    auto* near = spawn("Enemy5", {6, 0, 0})->getComponent<game::Enemy5>();
    spawn("Enemy5", {0, 0, 40});
    frames(2);
    EXPECT_EQ(near->ES, game::EnemyState::Move);
    EXPECT_LT(near->transform().position().x, 6.0f);
    near->MoveSpeed = 0.0f;  // keep it off the player (no collider contact is faked)
    runSeconds(7.8f);
    EXPECT_EQ(live("Enemy5"), 2);
    EXPECT_EQ(scene().spawnCount("MinionBurst"), 0);
    runSeconds(0.3f);
    EXPECT_EQ(live("Enemy5"), 0);
    EXPECT_EQ(scene().spawnCount("MinionBurst"), 2);
    EXPECT_FLOAT_EQ(playerHp(), 1.0f);
}

}  // namespace
}  // namespace enemytest
