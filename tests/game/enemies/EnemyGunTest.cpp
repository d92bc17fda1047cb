#include <algorithm>

#include "EnemyFixture.h"
#include "engine/core/Scene.h"
#include "game/enemies/Enemy1.h"
#include "game/enemies/Enemy3.h"
#include "game/enemies/Enemy3BulletCtrl.h"
#include "game/enemies/EnemyAttackCtrl.h"

namespace enemytest {
namespace {

// A standing type-1 gunner (MoveSpeed 0) at x from the player.
game::Enemy1* gunner(EnemyTest& t, sb::GameObject* object) {
    auto* enemy = object->getComponent<game::Enemy1>();
    enemy->MoveSpeed = 0.0f;
    (void)t;
    return enemy;
}

TEST_F(EnemyTest, GunFiresStrictlyWithinItsRange) {
    // The gunner stands at the origin, where its body's pose is exact.
    movePlayer({3.5f, 0, 0});
    gunner(*this, spawn("Enemy1", {0, 0, 0}));
    frames(30);
    EXPECT_EQ(scene().spawnCount("EnemyBullet"), 0);
    movePlayer({3.49f, 0, 0});
    frames(1);
    EXPECT_EQ(scene().spawnCount("EnemyBullet"), 1);
    auto sounds = takeSounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "sound enemy_shot 2"), sounds.end());
}

TEST_F(EnemyTest, GunCoolsDownForFireSpeedSeconds) {
    sb::GameObject* object = spawn("Enemy1", {20, 0, 0});
    gunner(*this, object);
    frames(2);
    movePlayer({18, 0, 0});
    frames(1);
    EXPECT_EQ(scene().spawnCount("EnemyBullet"), 1);
    // Leaving and coming back inside the cool-down does not shoot early.
    movePlayer({0, 0, 0});
    runSeconds(0.5f);
    movePlayer({18, 0, 0});
    runSeconds(0.45f);
    EXPECT_EQ(scene().spawnCount("EnemyBullet"), 1);
    runSeconds(0.1f);
    EXPECT_EQ(scene().spawnCount("EnemyBullet"), 2);
    runSeconds(2.0f);
    EXPECT_EQ(scene().spawnCount("EnemyBullet"), 4);
}

TEST_F(EnemyTest, GunWithoutFireAllowNeverFires) {
    sb::GameObject* object = spawn("Enemy1", {2, 0, 0});
    gunner(*this, object);
    object->getComponent<game::EnemyAttackCtrl>()->fireAllow = false;
    runSeconds(3.0f);
    EXPECT_EQ(scene().spawnCount("EnemyBullet"), 0);
}

TEST_F(EnemyTest, GunStopsWithItsOwnersDeath) {
    sb::GameObject* object = spawn("Enemy1", {2, 0, 0});
    gunner(*this, object);
    frames(2);
    EXPECT_EQ(scene().spawnCount("EnemyBullet"), 1);
    for (int i = 0; i < 5; ++i) contact(*object, "BULLET");
    runSeconds(2.9f);
    auto* gun = object->getComponent<game::EnemyAttackCtrl>();
    EXPECT_FALSE(gun->fireSafe);
    EXPECT_FALSE(gun->fireAllow);
    EXPECT_EQ(scene().spawnCount("EnemyBullet"), 1);
}

TEST_F(EnemyTest, TypeThreeGunFiresOnItsAttackClipAndTheClipEndsTheAttack) {
    sb::GameObject* object = spawn("Enemy3", {4, 0, 0});
    auto* enemy = object->getComponent<game::Enemy3>();
    enemy->MoveSpeed = 0.0f;
    frames(2);
    EXPECT_EQ(enemy->ES, game::EnemyState::Attack);
    // The 1.4 s attack clip fires once, at 0.6 s of each pass; its end calls
    // DistanceCheck, which sends it back to chasing (and at once into Attack).
    runSeconds(2.5f);
    EXPECT_EQ(scene().spawnCount("Enemy3Bullet"), 2);
    EXPECT_EQ(scene().spawnCount("EnemyBullet"), 0);

    // Out of range when the clip ends: the attack is over, it chases again.
    movePlayer({-4, 0, 0});  // 8 units: beyond 4.7, within its sight of 10
    runSeconds(1.5f);
    EXPECT_EQ(enemy->ES, game::EnemyState::Move);
}

TEST_F(EnemyTest, TypeThreeBulletCostsItsTemplateDamage) {
    struct Case {
        const char* tag;
        float hpLoss;
        bool removed;
        int dead, deadShield;
    };
    const float damage =
        scene().templateNamed("Enemy3Bullet").get()->getComponent<game::Enemy3BulletCtrl>()->Damage;
    ASSERT_GT(damage, 0.0f);
    ASSERT_LT(damage, 1.0f) << "a fraction of the player's full HP";
    for (const Case& c : {Case{"PLAYER", damage, true, 1, 0}, Case{"SHIELD", 0.0f, true, 0, 1},
                          Case{"WALL", 0.0f, true, 1, 0}, Case{"ENEMY1", 0.0f, false, 0, 0}}) {
        SCOPED_TRACE(c.tag);
        const float hp = playerHp();
        const int dead = scene().spawnCount("Enemy3BulletDead");
        const int deadShield = scene().spawnCount("Enemy3BulletDeadShield");
        sb::GameObject* shot = spawn("Enemy3Bullet", {0, 10, 0});
        frames(1);
        contact(*shot, c.tag);
        frames(1);
        EXPECT_NEAR(hp - playerHp(), c.hpLoss, 1e-6f);
        EXPECT_EQ(live("Enemy3Bullet"), c.removed ? 0 : 1);
        EXPECT_EQ(scene().spawnCount("Enemy3BulletDead") - dead, c.dead);
        EXPECT_EQ(scene().spawnCount("Enemy3BulletDeadShield") - deadShield, c.deadShield);
        if (!c.removed) scene().destroy(*shot);
        frames(1);
    }
}

}  // namespace
}  // namespace enemytest
