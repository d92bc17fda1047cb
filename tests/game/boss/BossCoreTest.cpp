// The boss: its attack timers, the 0.003 hits, the single death and its removal.
#include <cmath>

#include "BossFixture.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/boss/EnemyBoss1.h"

namespace bosstest {
namespace {

using BossCore = BossTest;

// Attack 1 is heard by its sound, attack 2 by the gate opening 0.3 s into its
// clip, attack 3 by its start effect; the moments are seconds after the boss starts.
TEST_F(BossCore, AttackTimersFireOnScheduleAndStopAtDeath) {
    loadStage();
    sb::GameObject* boss = spawnTemplate("EnemyBoss1", {0, 0, 20});
    std::vector<float> attack1, attack2, attack3;
    int effects = 0;
    for (int frame = 1; frame <= 121 * 60; ++frame) {
        frames(1);
        const float t = frame * gametest::kFrame;
        auto all = takePlays();
        for (auto& p : all) {
            if (p.clipName == "warning") attack1.push_back(t);
            if (p.clipName == "gate_open") attack2.push_back(t);
        }
        if (spawns("BossAttack3Effect") > effects) {
            ++effects;
            attack3.push_back(t);
        }
    }
    auto expectAt = [](const std::vector<float>& got, std::vector<float> want, const char* what) {
        ASSERT_EQ(got.size(), want.size()) << what;
        for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 0.05f) << what << i;
    };
    expectAt(attack1, {10, 28, 46, 64, 82, 100, 118}, "attack 1");
    expectAt(attack2, {20.3f, 55.3f, 90.3f}, "attack 2");
    expectAt(attack3, {35, 85}, "attack 3");

    // Killed just before attack 1 is due (136 s): no attack runs in the 5 s the dead boss stays.
    runSeconds(14.9f);
    effects = spawns("BossAttack3Effect");
    hit(*boss, "BULLET", 334);
    takePlays();
    runSeconds(4.9f);
    for (auto& p : takePlays()) EXPECT_NE(p.clipName, "warning");
    EXPECT_EQ(spawns("BossAttack3Effect"), effects);
}

TEST_F(BossCore, DeathBlastOutlivesTheLateExplosionThenRemovesItself) {
    loadStage();
    sb::GameObject* boss = spawnTemplate("EnemyBoss1", {0, 0, 20});
    frames(1);
    hit(*boss, "BULLET", 334);
    takePlays();
    runSeconds(4.9f);
    EXPECT_EQ(plays(takePlays(), "explosion", 3), 0);
    EXPECT_EQ(count("BossDeathBlast"), 1);
    runSeconds(0.2f);
    EXPECT_EQ(plays(takePlays(), "explosion", 3), 1);
    EXPECT_EQ(count("BossDeathBlast"), 1);  // its smoke still hangs in the air
    runSeconds(3.0f);
    EXPECT_EQ(count("BossDeathBlast"), 0);
}

TEST_F(BossCore, OnlyPlayerBulletsWearItDown) {
    loadStage();
    sb::GameObject* boss = spawnTemplate("EnemyBoss1");
    frames(1);
    auto* core = boss->getComponent<game::EnemyBoss1>();
    for (const char* tag : {"PLAYER", "SHIELD", "EBULLET", "WALL", "Bullet", "bullet"})
        hit(*boss, tag);
    EXPECT_FLOAT_EQ(core->hp, 1.0f);
    hit(*boss, "BULLET");
    EXPECT_FLOAT_EQ(core->hp, 1.0f - 0.003f);
    frames(1);
    EXPECT_FLOAT_EQ(core->Img->fillAmount(), core->hp);
}

TEST_F(BossCore, DiesOnceAtTheThreeHundredThirtyFourthHitAndGoesFiveSecondsLater) {
    loadStage();
    stageCount() = 1119;  // a minion wave is pending: the death still takes exactly 600
    sb::GameObject* boss = spawnTemplate("EnemyBoss1", {0, 0, 20});
    frames(1);
    takePlays();
    auto* core = boss->getComponent<game::EnemyBoss1>();
    EXPECT_FALSE(boss->getComponent<sb::CapsuleCollider>()->isTrigger());
    EXPECT_FALSE(boss->getComponent<sb::Rigidbody>()->isKinematic);

    hit(*boss, "BULLET", 333);
    EXPECT_GT(core->hp, 0.0f);
    EXPECT_EQ(stageCount(), 1119);
    EXPECT_EQ(plays(takePlays(), "explosion", 3), 0);

    // The killing bullet and two more in the same step.
    hit(*boss, "BULLET", 3);
    const float hpAtDeath = core->hp;
    EXPECT_LE(hpAtDeath, 0.0f);
    EXPECT_EQ(stageCount(), 519);
    EXPECT_EQ(plays(takePlays(), "explosion", 3), 1);
    EXPECT_EQ(count("BossDeathBlast"), 1);
    EXPECT_EQ(count("BossDeathSparks"), 1);
    const glm::vec3 diepos = boss->transform().find("Diepos")->position();
    EXPECT_NEAR(glm::distance(roots("BossDeathBlast")[0]->transform().position(), diepos), 0.0f,
                1e-4f);
    EXPECT_TRUE(boss->getComponent<sb::CapsuleCollider>()->isTrigger());
    EXPECT_TRUE(boss->getComponent<sb::Rigidbody>()->isKinematic);

    frames(1);
    hit(*boss, "BULLET", 5);
    EXPECT_EQ(core->hp, hpAtDeath);
    EXPECT_EQ(stageCount(), 519);
    EXPECT_EQ(count("BossDeathBlast"), 1);
    EXPECT_EQ(component<sb::AnimationController>("EnemyBoss1")->currentState(), "Die");

    runSeconds(4.9f);
    EXPECT_EQ(count("EnemyBoss1"), 1);
    EXPECT_EQ(plays(takePlays(), "explosion", 3), 0);
    runSeconds(0.2f);
    EXPECT_EQ(count("EnemyBoss1"), 0);
    // The blast's late explosion lands with the removal.
    EXPECT_EQ(plays(takePlays(), "explosion", 3), 1);
}

}  // namespace
}  // namespace bosstest
