/*
 * Checks the behaviour that the four ground enemy types share: idling, chasing, attacking, being
 * shot, dying, the health bar and the timed extra action. The tests reach each type through its
 * GroundEnemy base, steer it by moving the player, delivering contacts or setting fields, then run
 * frames and read the result. States are read after a frame has run, while the killing hit is
 * checked with no frame in between. Setting MoveSpeed to 0 pins an enemy where its distance must
 * not drift.
 */
#include "EnemyFixture.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "game/enemies/Enemy1.h"
#include "game/enemies/Enemy2.h"
#include "game/enemies/Enemy3.h"
#include "game/enemies/Enemy4.h"

namespace enemytest {
namespace {

using game::EnemyState;
using game::GroundEnemy;

// Returns the one component of the four that the object carries as its base class. A null object,
// or one with none of them, gives null, so callers that dereference the result need a spawn that
// worked.
GroundEnemy* groundEnemy(sb::GameObject* o) {
    if (!o) return nullptr;
    if (auto* e = o->getComponent<game::Enemy1>()) return e;
    if (auto* e = o->getComponent<game::Enemy2>()) return e;
    if (auto* e = o->getComponent<game::Enemy3>()) return e;
    return o->getComponent<game::Enemy4>();
}

TEST_F(EnemyTest, IdleUntilThePlayerComesNearThenChasesAndAttacks) {
    GroundEnemy* enemy = groundEnemy(spawn("Enemy2", {12, 0, 0}));
    frames(30);
    EXPECT_EQ(enemy->ES, EnemyState::Idle);
    EXPECT_FLOAT_EQ(enemy->transform().position().x, 12.0f);

    // Above the enemy: the look stays level, the distance counts the height.
    movePlayer({3, 2, 0});
    // From (12, 0, 0) the distance is sqrt(9^2 + 2^2), about 9.2, which is inside the sight of 10.
    frames(1);
    EXPECT_EQ(enemy->ES, EnemyState::Move);
    frames(1);
    EXPECT_LT(enemy->transform().position().x, 12.0f);
    EXPECT_NEAR(enemy->transform().forward().y, 0.0f, 1e-5f);

    // Once chasing, it does not give up when the player runs off.
    movePlayer({40, 2, 0});
    frames(10);
    EXPECT_EQ(enemy->ES, EnemyState::Move);
    movePlayer({3, 2, 0});
    runSeconds(8.0f);
    EXPECT_EQ(enemy->ES, EnemyState::Attack);
    // sqrt(dx^2 + 2^2) < 3: it stopped within a step of its range.
    EXPECT_LT(glm::distance(enemy->transform().position(), glm::vec3(3, 2, 0)), 3.0f);
    const glm::vec3 standing = enemy->transform().position();
    frames(5);
    // Compared exactly, not within a tolerance: an attacking enemy must not move at all.
    EXPECT_EQ(enemy->transform().position(), standing);
}

TEST_F(EnemyTest, RangesAreStrict) {
    struct Case {
        const char* type;
        float range;
    };
    for (const Case& c :
         {Case{"Enemy1", 3.5f}, Case{"Enemy2", 3.0f}, Case{"Enemy3", 4.7f}, Case{"Enemy4", 3.5f}}) {
        SCOPED_TRACE(c.type);
        GroundEnemy* atFind = groundEnemy(spawn(c.type, {0, 0, 10}));  // exactly FindRange
        GroundEnemy* atRange = groundEnemy(spawn(c.type, {c.range, 0, 0}));
        GroundEnemy* inside = groundEnemy(spawn(c.type, {-(c.range - 0.01f), 0, 0}));
        // Without this the chasing enemy at exactly its range would step closer and start to
        // attack. For Enemy1 the distances stay at 3.5, which still chases, and 3.49, which
        // attacks.
        for (GroundEnemy* e : {atFind, atRange, inside}) e->MoveSpeed = 0.0f;
        // More than one frame, since an enemy passes from Idle through Move before it reaches
        // Attack.
        frames(3);
        EXPECT_EQ(atFind->ES, EnemyState::Idle);
        EXPECT_EQ(atRange->ES, EnemyState::Move);
        EXPECT_EQ(inside->ES, EnemyState::Attack);
        for (GroundEnemy* e : {atFind, atRange, inside}) scene().destroy(e->gameObject());
        frames(1);
    }
}

TEST_F(EnemyTest, AShotIdleEnemySeesTheWholeArena) {
    GroundEnemy* enemy = groundEnemy(spawn("Enemy1", {50, 0, 0}));
    frames(2);
    contact(enemy->gameObject(), "Bullet");  // not a player bullet
    frames(1);
    EXPECT_EQ(enemy->ES, EnemyState::Idle);
    EXPECT_FLOAT_EQ(enemy->hp, 1.0f);
    // The enemy is 50 units off, so its sight of 10 cannot reach the player; the hit raises it to
    // 100, which does.
    contact(enemy->gameObject(), "BULLET");
    frames(1);
    EXPECT_FLOAT_EQ(enemy->FindRange, 100.0f);
    EXPECT_EQ(enemy->ES, EnemyState::Move);
}

TEST_F(EnemyTest, EachTypeDiesOnItsHitAndLowersBothCountersOnce) {
    struct Case {
        const char* type;
        int hitsToKill;
    };
    for (const Case& c :
         {Case{"Enemy1", 5}, Case{"Enemy2", 10}, Case{"Enemy3", 6}, Case{"Enemy4", 15}}) {
        SCOPED_TRACE(c.type);
        sb::GameObject* object = spawn(c.type, {0, 0, 30});
        GroundEnemy* enemy = groundEnemy(object);
        frames(1);
        const int enemies = enemyCount(), progress = stageCount();
        const int blasts = scene().spawnCount("EnemyDeathBlast");
        // Starts at 1 to stop one hit short: Enemy1 gets four bullets here and the fifth, below,
        // kills it.
        for (int i = 1; i < c.hitsToKill; ++i) contact(*object, "BULLET");
        frames(1);
        EXPECT_GT(enemy->hp, 0.0f);
        EXPECT_EQ(enemyCount(), enemies);
        EXPECT_EQ(scene().spawnCount("EnemyDeathBlast"), blasts);

        // The killing hit and a second one reported in the same step.
        contact(*object, "BULLET");
        // Kept between the two hits, to show that the second one no longer lowers the hp of a dead
        // enemy.
        const float hpAtDeath = enemy->hp;
        contact(*object, "BULLET");
        EXPECT_LE(hpAtDeath, 0.0f);
        EXPECT_EQ(enemy->hp, hpAtDeath);
        EXPECT_EQ(enemyCount(), enemies - 1);
        EXPECT_EQ(stageCount(), progress - 1);
        EXPECT_EQ(scene().spawnCount("EnemyDeathBlast"), blasts + 1);
        // The blast count serves as the baseline for the smoke too, which works because each death
        // here spawns one of each.
        EXPECT_EQ(scene().spawnCount("EnemyDeathSmoke"), blasts + 1);
        frames(2);
        EXPECT_FLOAT_EQ(enemy->FindRange, 0.0f);

        // Dead for 3 s, then gone; hits meanwhile change nothing.
        runSeconds(2.5f);
        contact(*object, "BULLET");
        EXPECT_EQ(enemyCount(), enemies - 1);
        EXPECT_EQ(scene().spawnCount("EnemyDeathBlast"), blasts + 1);
        EXPECT_EQ(live(c.type), 1);
        // About 2.5 s have passed since the death, so this brings it to 3.1 s, just past the
        // moment of removal.
        runSeconds(0.6f);
        EXPECT_EQ(live(c.type), 0);
        EXPECT_EQ(stageCount(), progress - 1);
    }
}

TEST_F(EnemyTest, HealthBarShowsHpItself) {
    sb::GameObject* object = spawn("Enemy1", {0, 0, 30});
    GroundEnemy* enemy = groundEnemy(object);
    enemy->hp = 2.0f;  // a Maxhp of 2: the bar stays full above 1
    frames(1);
    sb::Image* bar = enemy->Img.get();
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
    enemy->hp = 0.4f;
    frames(1);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.4f);
    // Five bullets use up an hp of 1, so each takes about 0.2 or more. Three from 0.4 push the hp
    // below zero, and the bar must stop at 0.
    for (int i = 0; i < 3; ++i) contact(*object, "BULLET");
    frames(1);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.0f);
}

TEST_F(EnemyTest, ActionOneSpawnsOnChasingFramesEveryFiveSeconds) {
    // At 8 units the player is inside the sight of 10 but outside this type's attack range of 3,
    // so the enemy stays in Move, the state in which the action comes.
    sb::GameObject* object = spawn("Enemy2", {0, 0, 8});
    GroundEnemy* enemy = groundEnemy(object);
    enemy->act1 = scene().templateNamed("EnemyDeathSmoke");
    enemy->act1Allow = true;
    enemy->MoveSpeed = 0.0f;  // keeps chasing without reaching its range
    const int before = scene().spawnCount("EnemyDeathSmoke");
    frames(3);
    EXPECT_EQ(scene().spawnCount("EnemyDeathSmoke"), before + 1);
    // With the three frames before it this makes 4.95 s, still short of the 5 s interval; the next
    // 0.2 s carries it past.
    runSeconds(4.9f);
    EXPECT_EQ(scene().spawnCount("EnemyDeathSmoke"), before + 1);
    runSeconds(0.2f);
    EXPECT_EQ(scene().spawnCount("EnemyDeathSmoke"), before + 2);

    // Without act1Allow the action never comes.
    GroundEnemy* other = groundEnemy(spawn("Enemy4", {0, 0, -8}));
    // Another template than the first enemy's, which keeps spawning smoke meanwhile, so the two
    // counts cannot mix.
    other->act1 = scene().templateNamed("MinionBurst");
    other->MoveSpeed = 0.0f;
    // Longer than the 5 s interval, so a permitted action would have shown by now.
    runSeconds(6.0f);
    EXPECT_EQ(other->ES, EnemyState::Move);
    EXPECT_EQ(scene().spawnCount("MinionBurst"), 0);
}

}  // namespace
}  // namespace enemytest
