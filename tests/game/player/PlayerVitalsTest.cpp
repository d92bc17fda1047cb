/*
 * Drives the player's hit points down by bullet contacts or by writing HP directly, then reads the
 * outcome from the HUD bar, animator triggers, sounds and object states. SetUp extends the shared
 * player scene with a bullet that costs 0.11 HP and with two named effects, and hitBy turns one
 * spawned bullet into one contact. The tests run a frame between a change and its checks, because
 * the player's controller reacts during the frame.
 */
#include "../GameFixture.h"
#include "engine/ui/Image.h"
#include "game/enemies/EnemyBulletCtrl.h"
#include "game/player/PlayerCtrl.h"

namespace gametest {
namespace {

const char* const kBulletTemplate = R"({"name": "E1B", "components": [
    {"type": "EnemyBulletCtrl", "Damage": 0.11, "EnemyBulletDead": "@Hit",
     "EnemyBulletDeadShield": "@Block"}]})";

class Vitals : public GameTest {
  protected:
    // The new templates go in before the last ']' of the scene text. The template list must
    // therefore stay the last array there, and must not be empty, since the inserted text starts
    // with a comma.
    void SetUp() override {
        std::string scene = kPlayerScene;
        // Add the enemy bullet and its effects to the arena's templates.
        scene.insert(scene.rfind(']'), std::string(", ") + kBulletTemplate +
                                           R"(, {"name": "Hit"}, {"name": "Block"})");
        load(scene);
        frames(1);
        // Drops the sounds of the first frame, so a later takePlays holds just what the test
        // caused.
        takePlays();
    }
    game::PlayerCtrl& player() { return *component<game::PlayerCtrl>("Tavi"); }
    // One basic bullet spawned and run to its first frame, then touching tag.
    void hitBy(const char* tag) {
        sb::GameObject* b =
            scene().spawn(*scene().templateNamed("E1B").get(), {0, 1, 3}, glm::quat(1, 0, 0, 0));
        frames(1);
        // The contact is handed to the bullet directly, so the spawn position does not decide what
        // it touches.
        sb::Contact contact;
        contact.otherTag = tag;
        scene().deliverContact(*b, contact);
        frames(1);
    }
};

TEST_F(Vitals, TenBasicBulletsKillAndTheSeventhBringsLowHP) {
    for (int hit = 1; hit <= 10; ++hit) {
        SCOPED_TRACE(hit);
        hitBy("PLAYER");
        // HP starts at 1 and loses 0.11 a hit: six hits leave 0.34, above the 0.3 threshold, and
        // the seventh leaves 0.23. Nine leave 0.01, and the tenth ends at -0.1.
        EXPECT_EQ(triggerSet("Canvas_UI", "LowHP"), hit >= 7);
        EXPECT_EQ(player().HP > 0.0f, hit < 10);
    }
    EXPECT_NEAR(player().HP, -0.1f, 1e-5f);
    EXPECT_EQ(component<sb::Image>("Canvas_UI/HPBar")->fillAmount(), 0.0f) << "an empty bar";
    EXPECT_EQ(scene().spawnCount("Hit"), 10);
}

TEST_F(Vitals, ShieldAndWallStopBulletsWithoutHarm) {
    hitBy("SHIELD");
    hitBy("WALL");
    hitBy("ENEMY1");  // not one of its tags: it flies on
    EXPECT_EQ(player().HP, 1.0f);
    // The effect tells the two stops apart: the shield gives Block, the wall gives Hit.
    EXPECT_EQ(scene().spawnCount("Block"), 1);
    EXPECT_EQ(scene().spawnCount("Hit"), 1);
    EXPECT_EQ(scene().countActive("E1B"), 1);
}

TEST_F(Vitals, DeathRunsTheWholeSequenceEveryFrame) {
    EXPECT_FALSE(object("GameOver")->activeSelf());
    EXPECT_FALSE(animBool("Canvas_UI", "UIDie"));
    player().HP = 0.0f;
    frames(1);
    auto checkDead = [&] {
        EXPECT_TRUE(object("GameOver")->activeSelf());
        EXPECT_TRUE(triggerSet("Rig/PlayerCharacter", "Die"));
        EXPECT_TRUE(animBool("Canvas_UI", "UIDie"));
        EXPECT_EQ(position("PlayerCenter"), glm::vec3(-5000.0f));
        EXPECT_EQ(position("Canvas_UI/Joystick/Knob"), position("Canvas_UI/Joystick/Rest"));
        EXPECT_EQ(position("Canvas_UI/CameraJoystick/Knob"),
                  position("Canvas_UI/CameraJoystick/Rest"));
        EXPECT_FALSE(object("Canvas_UI/Joystick")->activeSelf());
        EXPECT_FALSE(object("Canvas_UI/CameraJoystick")->activeSelf());
        EXPECT_FALSE(object("Canvas_UI/AttackButton")->activeSelf());
    };
    checkDead();
    // Nothing latches: undo it all and the next frame does it again.
    object("PlayerCenter")->transform().setPosition({1, 2, 3});
    object("Canvas_UI/Joystick/Knob")->transform().setPosition({9, 9, 0});
    object("Canvas_UI/Joystick")->setActive(true);
    component<sb::AnimationController>("Rig/PlayerCharacter")
        ->resetTrigger({"Die", sb::anim::ParameterKind::Trigger});
    frames(1);
    checkDead();
    frames(30);
    // Covers the 32 frames since HP reached 0, the repeated death sequence included.
    auto plays = takePlays();
    ASSERT_EQ(plays.size(), 1u) << "the game-over sound plays once";
    EXPECT_EQ(plays[0].clipName, "gameover");
    EXPECT_EQ(plays[0].volumeScale, 3.0f);
}

TEST_F(Vitals, ExactlyThresholdValues) {
    player().HP = 0.3f;
    frames(1);
    EXPECT_TRUE(triggerSet("Canvas_UI", "LowHP"));
    EXPECT_TRUE(object("Canvas_UI/Joystick")->activeSelf());
    EXPECT_FLOAT_EQ(component<sb::Image>("Canvas_UI/HPBar")->fillAmount(), 0.3f);
}

}  // namespace
}  // namespace gametest
