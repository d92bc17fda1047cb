// Enemies in the real "Ingame" scene: a released wave runs without errors, an
// enemy near the player chases it and wears its HP down, and the player's real
// shots (fired with the button, flying under physics) kill an enemy ahead.
#include <glm/glm.hpp>

#include "SceneFixture.h"
#include "engine/core/GameObject.h"
#include "game/player/PlayerCtrl.h"
#include "game/stages/EnemyCountManager.h"

namespace scenetest {
namespace {

class IngameEnemies : public SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        load("Ingame");
        run("frames 1");
    }
    game::PlayerCtrl& player() { return *find("Tavi")->getComponent<game::PlayerCtrl>(); }
    glm::vec3 playerAt() { return find("PlayerCharacter")->transform().position(); }
};

TEST_F(IngameEnemies, AReleasedWaveRunsThreeHundredFramesWithoutErrors) {
    for (int hit = 0; hit < 5; ++hit) run("contact StageBox1 BULLET");
    run("frames 300");
    EXPECT_EQ(takeErrors(), "");
    EXPECT_EQ(scene().name(), "Ingame");
    EXPECT_GT(scene().spawnCount("Enemy1"), 0);
}

TEST_F(IngameEnemies, AnEnemyNearThePlayerChasesItAndHurtsIt) {
    // Six units ahead of the standing player: inside the enemy's find range.
    glm::vec3 start = playerAt() + glm::vec3(0, 0, 6);
    run("spawn Enemy1 at (" + std::to_string(start.x) + ", 0, " + std::to_string(start.z) + ")");
    run("frames 1");
    sb::GameObject* enemy = find("Enemy1");
    ASSERT_NE(enemy, nullptr);
    // At its walk of 0.25 units/s it comes within its 3.5 units of reach in 10 s.
    run("seconds 12");
    ASSERT_NE(find("Enemy1"), nullptr);
    float before = glm::distance(start, playerAt());
    float after = glm::distance(find("Enemy1")->transform().position(), playerAt());
    EXPECT_LT(after, before - 1.0f) << "the enemy closes in";
    EXPECT_LT(player().HP, 1.0f) << "its shots hit the player";
    EXPECT_GT(scene().spawnCount("EnemyBullet"), 0);
    EXPECT_EQ(takeErrors(), "");
}

TEST_F(IngameEnemies, ThePlayersRealShotsKillAnEnemyAhead) {
    // In line with the gun (it sits 0.3 to the right of the rig's centre).
    glm::vec3 at = playerAt() + glm::vec3(0.3f, 0, 7);
    run("spawn Enemy1 at (" + std::to_string(at.x) + ", 0, " + std::to_string(at.z) + ")");
    run("frames 2\npointer down AttackButton 7");
    for (int s = 0; s < 10 && scene().spawnCount("EnemyDeathBlast") == 0; ++s) {
        player().HP = 1.0f;  // the player is not under test here
        run("seconds 1");
    }
    run("pointer up AttackButton 7");
    EXPECT_GE(scene().spawnCount("EnemyDeathBlast"), 1) << "the enemy died";
    EXPECT_EQ(find("EnemyCount")->getComponent<game::EnemyCountManager>()->Count, -1)
        << "a death takes one off the counter";
    run("seconds 3.2");
    EXPECT_EQ(scene().countActive("Enemy1"), 0) << "the body is removed";
    EXPECT_EQ(takeErrors(), "");
}

}  // namespace
}  // namespace scenetest
