// What the game's components expect of "Ingame": the looked-up names, the tags,
// the templates and the wiring that makes a shot, the shield and death work.
#include <cmath>
#include <glm/glm.hpp>

#include "SceneFixture.h"
#include "engine/anim/AnimationController.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/enemies/EnemyBulletCtrl.h"
#include "game/player/PlayerCtrl.h"
#include "game/stages/StageManager.h"

namespace scenetest {
namespace {

class Ingame : public SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        load("Ingame");
    }
};

TEST_F(Ingame, ProvidesTheLookedUpObjectsWithTheirComponents) {
    run("frames 1");
    for (const char* name :
         {"PlayerCenter", "PlayerCharacter", "Tavi", "Canvas_UI", "Joystick", "CameraJoystick",
          "AttackButton", "StageManager", "EnemyCount", "STAGE"}) {
        int copies = 0;
        for (auto& o : scene().objects())
            if (o->name() == name && o->activeInHierarchy()) ++copies;
        EXPECT_EQ(copies, 1) << name << " must be one active object";
    }
    EXPECT_NE(find("PlayerCharacter")->getComponent<sb::AnimationController>(), nullptr);
    EXPECT_NE(find("Canvas_UI")->getComponent<sb::AnimationController>(), nullptr);
    EXPECT_NE(find("Tavi")->getComponent<game::PlayerCtrl>(), nullptr);
    auto* manager = find("StageManager")->getComponent<game::StageManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->Stage1Count, 27);
    EXPECT_EQ(manager->Stage2Count, 40);
    EXPECT_EQ(manager->Stage3Count, 40);
    EXPECT_EQ(find("BossDeadEnding"), nullptr);
}

TEST_F(Ingame, CarriesTheTagsAndTemplates) {
    auto tagged = [&](const std::string& tag) {
        int n = 0;
        for (auto& o : scene().objects())
            if (o->tag() == tag) ++n;
        return n;
    };
    EXPECT_EQ(tagged("PLAYER"), 1);
    EXPECT_EQ(tagged("SHIELD"), 1);
    EXPECT_GE(tagged("WALL"), 4);
    for (const char* name : {"PlayerBullet", "EnemyBullet", "StageBox2", "StageBox3", "StageBox4",
                             "StageBox5", "PlayerBulletDead", "PlayerBulletDead2",
                             "PlayerBulletDead3", "ShieldUpEffect", "ShieldDownEffect"})
        EXPECT_TRUE(scene().templateNamed(name)) << name;
    EXPECT_EQ(scene().templateNamed("PlayerBullet").get()->tag(), "BULLET");
    EXPECT_NE(find("StageBox1"), nullptr);
    run("frames 1");
    auto* bullet =
        scene().templateNamed("EnemyBullet").get()->getComponent<game::EnemyBulletCtrl>();
    ASSERT_NE(bullet, nullptr);
    EXPECT_FLOAT_EQ(bullet->Damage, 0.11f);
}

TEST_F(Ingame, HeldFireButtonShootsAtPlayableSpeedAndTheShotBursts) {
    run("frames 2\npointer down AttackButton 7\nframes 3");
    EXPECT_EQ(scene().spawnCount("PlayerBullet"), 1);
    EXPECT_EQ(scene().spawnCount("MuzzleFlash"), 1);
    EXPECT_EQ(scene().spawnCount("ShellSpark"), 1);
    sb::GameObject* shot = find("PlayerBullet");
    ASSERT_NE(shot, nullptr);
    float speed = glm::length(shot->getComponent<sb::Rigidbody>()->velocity());
    EXPECT_GE(speed, 25.0f);
    EXPECT_LE(speed, 40.0f);
    // Holding on: one shot a second (2.5 s held gives three).
    run("seconds 2.4\npointer up AttackButton 7");
    EXPECT_EQ(scene().spawnCount("PlayerBullet"), 3);
    run("seconds 1");
    EXPECT_EQ(find("PlayerBullet"), nullptr) << "the arena stops every shot";
    EXPECT_GE(scene().spawnCount("PlayerBulletDead"), 3);
    EXPECT_EQ(takeErrors(), "");
}

TEST_F(Ingame, ShieldButtonRaisesTheShieldAndStartsTheCoolDown) {
    run("frames 2\nclick ShieldButton\nframes 1");
    EXPECT_TRUE(find("Shield") != nullptr);
    auto* bullet =
        scene().templateNamed("EnemyBullet").get()->getComponent<game::EnemyBulletCtrl>();
    EXPECT_FLOAT_EQ(bullet->Damage, 0.0f);
    EXPECT_EQ(scene().spawnCount("ShieldUpEffect"), 1);
    EXPECT_FALSE(find("ShieldButton")->getComponent<sb::Button>()->enabled())
        << "the button takes no clicks while it cools down";
    EXPECT_LT(find("Cooldown")->getComponent<sb::Image>()->fillAmount(), 0.05f);
    run("seconds 5.1");
    EXPECT_EQ(find("Shield"), nullptr);
    EXPECT_FLOAT_EQ(bullet->Damage, 0.11f);
    EXPECT_EQ(takeErrors(), "");
}

TEST_F(Ingame, DeathHidesTheControlsAndShowsTheGameOverPanel) {
    run("frames 2\nset Tavi.PlayerCtrl.HP 0\nframes 30");
    EXPECT_EQ(find("Joystick"), nullptr);
    EXPECT_EQ(find("AttackButton"), nullptr);
    EXPECT_NE(find("GameOver"), nullptr);
    EXPECT_NE(find("RestartButton"), nullptr);
    EXPECT_NE(find("GameOverSound"), nullptr);
    EXPECT_EQ(find("PlayerCharacter")->getComponent<sb::AnimationController>()->currentState(),
              "Die");
    EXPECT_EQ(takeErrors(), "");
}

// The body leans as it runs, but the gun does not: a shot fired on the run leaves level,
// so it reaches across the arena instead of hitting the floor ten metres out.
TEST_F(Ingame, ShotsLeaveLevelStandingAndRunning) {
    for (const char* moving : {"", "pointer down Joystick 1 at 190 260\n"}) {
        load("Ingame");
        run(std::string("frames 2\n") + moving +
            "frames 30\npointer down AttackButton 5\nframes 2");
        const sb::GameObject* shot = find("PlayerBullet");
        ASSERT_NE(shot, nullptr) << moving;
        EXPECT_NEAR(shot->transform().forward().y, 0.0f, 1e-4f) << moving;
    }
    EXPECT_EQ(takeErrors(), "");
}

// With its back to a wall the character's camera stops at the wall's inner side and rises a
// little, on its other axis as the rig would put it; in the open it rides at its place over
// the right shoulder. Either way it looks at the focus ahead of the character.
TEST_F(Ingame, CameraStaysInsideTheWalls) {
    struct Case {
        const char* rig;  // position, then heading
        const char* heading;
        int axis;    // the axis the wall bounds, or -1 in the open
        float wall;  // the camera's limit on it
    };
    const Case cases[] = {{"(0, 0, 0)", "(0, 0, 0)", -1, 0.0f},
                          {"(3, 0, -18.5)", "(0, 20, 0)", 2, -19.7f},
                          {"(18.5, 0, 5)", "(0, -90, 0)", 0, 19.7f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rig);
        run(std::string("set PlayerCharacter.position ") + c.rig +
            "\nset PlayerCharacter.rotation " + c.heading + "\nframes 1");
        const sb::Transform& rig = find("PlayerCharacter")->transform();
        const sb::Transform& cam = find("Main Camera")->transform();
        const glm::vec3 camera = cam.position();
        glm::vec3 wanted = rig.transformPoint(glm::vec3(0.75f, 2.5f, -4.2f));
        if (c.axis >= 0) {
            EXPECT_GT(std::abs(wanted[c.axis]), std::abs(c.wall)) << "not behind the wall";
            EXPECT_GT(camera.y, wanted.y) << "held in, it rises";
            wanted[c.axis] = c.wall;
            wanted.y = camera.y;
        }
        EXPECT_LT(glm::distance(camera, wanted), 1e-3f);
        const glm::vec3 toFocus = glm::normalize(rig.transformPoint({0.75f, 1.0f, 3.0f}) - camera);
        EXPECT_GT(glm::dot(toFocus, cam.forward()), 0.9999f);
    }
    EXPECT_EQ(takeErrors(), "");
}

}  // namespace
}  // namespace scenetest

namespace scenetest {
namespace {

// The console rewires only what a scene file could: the fire button pointed at a controller
// without the "Attack" and "Blend" it sets is refused, naming both, and keeps its character.
TEST_F(SceneFixture, ConsoleSetRefusesAControllerWithoutTheParametersTheComponentSets) {
    load("Ingame");
    engine->frame(1.0f / 60.0f);
    std::string err;
    EXPECT_FALSE(console->execute("set Canvas_UI/AttackButton.AttackCtrl.anim Canvas_UI", err));
    EXPECT_NE(err.find("anim: AnimationController on 'Canvas_UI'"), std::string::npos) << err;
    EXPECT_NE(err.find("no bool parameter 'Attack'"), std::string::npos) << err;
    run("set Canvas_UI/AttackButton.AttackCtrl.anim PlayerCharacter");
    out.str("");
    run("get Canvas_UI/AttackButton.AttackCtrl.anim");
    EXPECT_NE(out.str().find("PlayerCharacter"), std::string::npos) << out.str();
    for (int i = 0; i < 30; ++i) engine->frame(1.0f / 60.0f);
    EXPECT_EQ(takeErrors(), "");
}

}  // namespace
}  // namespace scenetest
