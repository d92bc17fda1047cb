// The three attacks, driven through the boss's controller, and the energy ball.
#include "BossFixture.h"
#include "engine/core/Scene.h"
#include "game/boss/EnemyBoss1.h"
#include "game/boss/EnemyBoss1Attack1Ctrl.h"

namespace bosstest {
namespace {

using BossAttacks = BossTest;

TEST_F(BossAttacks, BarrageFiresEightBulletsAlongTheFirePointsOnItsEvent) {
    loadStage();
    sb::GameObject* boss = spawnTemplate("EnemyBoss1", {0, 0, 20});
    frames(1);
    // The attack is called directly instead of waiting for the boss's own timer. The whole test
    // ends well before the first timed attack at 10 s, so no other volley mixes in.
    boss->getComponent<game::EnemyBoss1>()->Attack1();
    EXPECT_EQ(plays(takePlays(), "warning", 1), 1);
    // The volley hangs on an event in the attack's clip. Checking at 0.7 s and again at 0.9 s
    // brackets that moment.
    runSeconds(0.7f);
    EXPECT_EQ(count("BossBullet"), 0);
    runSeconds(0.2f);
    EXPECT_EQ(count("BossBullet"), 8);
    EXPECT_EQ(plays(takePlays(), "enemy_shot", 2), 1);

    // A direct volley: each bullet starts at its own fire point with its heading.
    auto* attack = boss->getComponent<game::EnemyBoss1Attack1Ctrl>();
    // Called outside the clip and with no frame run afterwards, so the new bullets have not yet
    // moved from their fire points. The first eight are still flying, which makes sixteen.
    attack->CreatBullet();
    auto bullets = roots("BossBullet");
    ASSERT_EQ(bullets.size(), 16u);
    const sb::Ref<sb::GameObject>* points[] = {
        &attack->firePos1, &attack->firePos2, &attack->firePos3, &attack->firePos4,
        &attack->firePos5, &attack->firePos6, &attack->firePos7, &attack->firePos8};
    // The new volley sits at indices 8 to 15, behind the first. The pairing relies on bullets
    // being listed in the order they were created and fired in the order of the fire points.
    for (int i = 0; i < 8; ++i) {
        const sb::Transform& p = (*points[i])->transform();
        const sb::Transform& b = bullets[8 + i]->transform();
        EXPECT_NEAR(glm::distance(b.position(), p.position()), 0.0f, 1e-4f) << i;
        EXPECT_NEAR(glm::distance(b.forward(), p.forward()), 0.0f, 1e-4f) << i;
    }
}

TEST_F(BossAttacks, GateOpensWithASoundThenReleasesOneMinion) {
    loadStage();
    sb::GameObject* boss = spawnTemplate("EnemyBoss1", {0, 0, 20});
    frames(1);
    boss->getComponent<game::EnemyBoss1>()->Attack2();
    runSeconds(0.4f);
    auto all = takePlays();
    EXPECT_EQ(plays(all, "gate_open", 1), 1);
    EXPECT_EQ(count("Enemy5"), 0);
    // By 0.4 s the gate has only sounded; the minion arrives somewhere in the second that follows.
    runSeconds(1.0f);
    ASSERT_EQ(count("Enemy5"), 1);
    EXPECT_EQ(plays(takePlays(), "birth", 2), 1);
    const glm::vec3 gate = boss->transform().find("SpawnPos")->position();
    // The minion is still on the spawn point when this is read, so it has not set off in the time
    // since its release.
    EXPECT_NEAR(glm::distance(roots("Enemy5")[0]->transform().position(), gate), 0.0f, 1e-4f);
    // Releasing a minion leaves the stage count as it was.
    EXPECT_EQ(stageCount(), 0);
}

TEST_F(BossAttacks, EnergyBallsComeInThreeWarnedGroupsOfTen) {
    loadStage();
    sb::GameObject* boss = spawnTemplate("EnemyBoss1", {0, 0, 20});
    frames(1);
    boss->getComponent<game::EnemyBoss1>()->Attack3();
    EXPECT_EQ(spawns("BossAttack3Effect"), 1);
    struct Step {
        float until;  // seconds after the attack began
        int warnings, balls, sounds;
    };
    // Warnings at 0.2, 1.6, 3.0 s; balls (with a sound) at 1.4, 2.8, 4.2 s.
    const Step steps[] = {{0.3f, 10, 0, 0},  {1.5f, 10, 10, 1}, {1.7f, 20, 10, 0},
                          {2.9f, 20, 20, 1}, {3.1f, 30, 20, 0}, {4.3f, 30, 30, 1}};
    // The steps hold times since the attack began, so each run covers only the difference: 0.3 s,
    // then 1.2 s, then 0.2 s.
    float elapsed = 0.0f;
    for (const Step& s : steps) {
        runSeconds(s.until - elapsed);
        elapsed = s.until;
        // Warnings are counted by how many were ever spawned, since the early ones remove
        // themselves; balls are counted while present. All thirty are still there at 4.3 s,
        // because the first group, out at 1.4 s, lasts four seconds.
        EXPECT_EQ(spawns("EnergyWarring"), s.warnings) << s.until;
        EXPECT_EQ(count("EnergyBall"), s.balls) << s.until;
        // Taking the sounds also empties the list, so the sounds column is per step while the
        // other two are running totals.
        auto all = takePlays();
        EXPECT_EQ(plays(all, "energy_ball", 2), s.sounds) << s.until;
    }
    // The first group is at its points, undisturbed.
    const glm::vec3 point = boss->transform().find("BallPoints/ElectricPos1")->position();
    EXPECT_NEAR(glm::distance(roots("EnergyBall")[0]->transform().position(), point), 0.0f, 1e-3f);
    // The warnings and the start marker remove themselves once their particles are out.
    runSeconds(2.0f);
    EXPECT_EQ(count("EnergyWarring"), 0);
    EXPECT_EQ(count("BossAttack3Effect"), 0);
}

TEST_F(BossAttacks, EnergyBallCostsThePlayerPointTwoAndBurstsOnTheShield) {
    loadStage();
    struct Case {
        const char* tag;
        float hpAfter;
        bool bursts;
    };
    // The shield bursts the ball as the player does, but at no cost in health. Bullets and walls
    // leave it whole.
    const Case cases[] = {{"PLAYER", 0.8f, true},
                          {"SHIELD", 1.0f, true},
                          {"BULLET", 1.0f, false},
                          {"WALL", 1.0f, false}};
    for (const Case& c : cases) {
        // Health is put back to full for each case, so the 0.2 lost to the first one does not
        // carry into the next.
        playerHP() = 1.0f;
        sb::GameObject* ball = spawnTemplate("EnergyBall", {3, 1, 0});
        frames(1);
        // The burst of an earlier case may still be in the scene, so the check below is on the
        // increase and not on the total.
        const int bursts = count("EnergyBallDead");
        hit(*ball, c.tag);
        frames(1);
        EXPECT_FLOAT_EQ(playerHP(), c.hpAfter) << c.tag;
        EXPECT_EQ(count("EnergyBall"), c.bursts ? 0 : 1) << c.tag;
        EXPECT_EQ(count("EnergyBallDead"), bursts + (c.bursts ? 1 : 0)) << c.tag;
        // A ball that did not burst is removed by hand, and the frame after it lets the removal
        // take effect; otherwise the next case would count two balls.
        if (!c.bursts) scene().destroy(*ball);
        frames(1);
    }
}

TEST_F(BossAttacks, UntouchedEnergyBallBurstsByItselfAfterFourSeconds) {
    loadStage();
    spawnTemplate("EnergyBall", {3, 1, 2});
    // 3.9 s and then 4.1 s bracket the four seconds of the ball's life.
    runSeconds(3.9f);
    EXPECT_EQ(count("EnergyBall"), 1);
    EXPECT_EQ(count("EnergyBallDead"), 0);
    runSeconds(0.2f);
    EXPECT_EQ(count("EnergyBall"), 0);
    auto bursts = roots("EnergyBallDead");
    ASSERT_EQ(bursts.size(), 1u);
    // The burst appears where the ball was placed, so the ball has hung still all that time.
    EXPECT_NEAR(glm::distance(bursts[0]->transform().position(), glm::vec3(3, 1, 2)), 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(playerHP(), 1.0f);
}

}  // namespace
}  // namespace bosstest
