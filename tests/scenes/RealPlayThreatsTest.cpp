// Real play: every threat, made the way the game makes it (an enemy's gun, the boss's barrage,
// a minion let loose, an energy ball set down), hurts a standing player by its own amount, and
// the raised shield stops each one.
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "RealPlay.h"
#include "engine/core/Scene.h"
#include "game/boss/EnemyBoss1.h"
#include "game/player/PlayerCtrl.h"

namespace scenetest {
namespace {

const glm::vec3 kStand{0.0f, 0.0f, -6.0f};  // open floor, clear of box 1 (taken away)

glm::vec3 around(float yawDegrees, float distance) {
    const float a = glm::radians(yawDegrees);
    return kStand + glm::vec3(std::sin(a), 0.0f, std::cos(a)) * distance;
}

class RealPlayThreats : public RealPlay {
  protected:
    void SetUp() override {
        RealPlay::SetUp();
        remove("StageBox1");
        standAt(kStand);
    }
    float hpLost() { return 1.0f - player().HP; }
};

struct Gunner {
    const char* enemy;
    const char* bullet;
    float distance;  // metres from the player: inside the range where it shoots
    float damage;
    float seconds;  // long enough for two shots or more
};

const Gunner kGunners[] = {
    {"Enemy1", "EnemyBullet", 3.2f, 0.11f, 20.5f},   // its gun's fireSpeed of 20
    {"Enemy3", "Enemy3Bullet", 4.4f, 0.015f, 4.0f},  // the template's Damage (scenes/README.md)
};

TEST_F(RealPlayThreats, EnemyGunsHitAStandingPlayerFromEveryDirection) {
    for (const Gunner& g : kGunners) {
        for (float yaw = 0.0f; yaw < 360.0f; yaw += 45.0f) {
            SCOPED_TRACE(std::string(g.enemy) + " from " + std::to_string(yaw) + " degrees");
            standAt(kStand);
            player().HP = 1.0f;
            const int before = spawned(g.bullet);
            sb::GameObject& enemy = spawn(g.enemy, around(yaw, g.distance), yaw + 180.0f);
            seconds(g.seconds);
            scene().destroy(enemy);
            seconds(0.6f);  // the last shot lands
            const int shots = spawned(g.bullet) - before;
            EXPECT_GE(shots, 2);
            EXPECT_NEAR(hpLost(), g.damage * static_cast<float>(shots), 1e-4f) << shots << " shots";
        }
    }
    EXPECT_EQ(takeErrors(), "");
}

TEST_F(RealPlayThreats, AGateMinionEngagesThePlayerAcrossTheArenaAndCostsPointThirteen) {
    // 23 m off, where the gate of a boss at the arena's middle lets it out.
    standAt({0.0f, 0.0f, -10.0f});
    player().HP = 1.0f;
    sb::GameObject& minion = spawn("Enemy5", {0.0f, 0.0f, 13.0f}, 180.0f);
    sb::Ref<sb::GameObject> ref;
    ref.reset(&minion);
    seconds(1.0f);
    ASSERT_NE(ref.get(), nullptr);
    EXPECT_LT(ref->transform().position().z, 12.0f) << "it runs at the player";
    seconds(7.5f);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(spawned("MinionBurst"), 1);
    EXPECT_FLOAT_EQ(player().HP, 1.0f - 0.13f);
}

TEST_F(RealPlayThreats, AnEnergyBallCostsPointTwoWhenThePlayerWalksIntoItOrItLandsOnThem) {
    player().HP = 1.0f;
    spawn("EnergyBall", playerCentre());
    frames(2);
    EXPECT_FLOAT_EQ(player().HP, 0.8f) << "set down on the player";
    EXPECT_EQ(scene().countActive("EnergyBall"), 0);

    spawn("EnergyBall", playerCentre() + glm::vec3(0.0f, 0.0f, 2.5f));
    frames(2);
    EXPECT_FLOAT_EQ(player().HP, 0.8f) << "not yet reached";
    pushStick({0.0f, 1.0f});
    seconds(1.0f);
    releaseStick();
    EXPECT_FLOAT_EQ(player().HP, 0.8f - 0.2f) << "walked into it";
    EXPECT_EQ(scene().countActive("EnergyBall"), 0);
    EXPECT_EQ(spawned("EnergyBallDead"), 2);
}

TEST_F(RealPlayThreats, TheBarrageHitsAPlayerInTheLineOfAFirePoint) {
    // Fire point 1 faces the boss's forward: the player stands 10 m in front of it.
    spawn("EnemyBoss1", around(0.0f, 10.0f), 180.0f);
    player().HP = 1.0f;
    seconds(11.5f);  // the first barrage comes 10 s in, its shots leave 0.8 s later
    EXPECT_EQ(spawned("BossBullet"), 8);
    EXPECT_FLOAT_EQ(player().HP, 1.0f - 0.11f);
}

// --- the shield ---

enum class Threat { Basic, Type3, Minion, EnergyBall, EnergyBallOnPlayer, Barrage };

class ShieldUp : public RealPlayThreats, public ::testing::WithParamInterface<Threat> {};

TEST_P(ShieldUp, StopsTheThreatAndThePlayerLosesNothing) {
    player().HP = 1.0f;
    const auto shieldFor = [this](float s) {
        raiseShield();
        seconds(s);
    };
    switch (GetParam()) {
        case Threat::Basic: {
            // Its gun fires on the first frame in range, then every 8 s: one shot
            // in the shield's 5 s.
            sb::GameObject& enemy = spawn("Enemy1", around(0.0f, 3.2f), 180.0f);
            raiseShield();
            seconds(3.0f);
            scene().destroy(enemy);
            seconds(0.6f);
            EXPECT_GE(spawned("EnemyBulletDeadShield"), 1);
            break;
        }
        case Threat::Type3: {
            sb::GameObject& enemy = spawn("Enemy3", around(90.0f, 4.4f), 270.0f);
            raiseShield();
            seconds(4.0f);
            scene().destroy(enemy);
            seconds(0.6f);
            EXPECT_GE(spawned("Enemy3BulletDeadShield"), 2);
            break;
        }
        case Threat::Minion:
            spawn("Enemy5", around(180.0f, 12.0f), 0.0f);
            shieldFor(4.5f);
            EXPECT_EQ(spawned("MinionBurst"), 1);
            EXPECT_EQ(scene().countActive("Enemy5"), 0);
            break;
        case Threat::EnergyBall:
            spawn("EnergyBall", playerCentre() + glm::vec3(0.0f, 0.0f, 2.5f));
            raiseShield();
            pushStick({0.0f, 1.0f});
            seconds(1.0f);
            releaseStick();
            EXPECT_EQ(spawned("EnergyBallDead"), 1);
            EXPECT_EQ(scene().countActive("EnergyBall"), 0);
            break;
        case Threat::EnergyBallOnPlayer:
            // Set down inside the dome, it touches the body and the shield in one step.
            raiseShield();
            frames(2);
            spawn("EnergyBall", playerCentre());
            frames(3);
            EXPECT_EQ(spawned("EnergyBallDead"), 1);
            EXPECT_EQ(scene().countActive("EnergyBall"), 0);
            break;
        case Threat::Barrage:
            spawn("EnemyBoss1", around(0.0f, 10.0f), 180.0f);
            seconds(8.0f);
            shieldFor(3.5f);
            EXPECT_EQ(spawned("BossBullet"), 8);
            EXPECT_GE(spawned("BossBulletDead"), 1);
            break;
    }
    EXPECT_FLOAT_EQ(player().HP, 1.0f);
    EXPECT_EQ(takeErrors(), "");
}

INSTANTIATE_TEST_SUITE_P(EachThreat, ShieldUp,
                         ::testing::Values(Threat::Basic, Threat::Type3, Threat::Minion,
                                           Threat::EnergyBall, Threat::EnergyBallOnPlayer,
                                           Threat::Barrage));

}  // namespace
}  // namespace scenetest
