/*
 * Checks the player's gun from the button press to the spawned shot, and then the shot by itself.
 * The Attack tests press and lift the button in the shared player scene, run frames and count what
 * was spawned, which shows the firing interval, the re-arm and the place a shot starts from. The
 * bullet tests load tiny scenes holding one object with a BulletCtrl, and check which contact tags
 * remove it, what it spawns and how it is pushed.
 */
#include "../GameFixture.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/AttackCtrl.h"
#include "game/player/BulletCtrl.h"

namespace gametest {
namespace {

const std::string kButton = "Canvas_UI/AttackButton";
const std::string kMuzzle = "Rig/PlayerCharacter/Muzzle";

class Attack : public GameTest {
  protected:
    void SetUp() override {
        load(kPlayerScene);
        frames(1);
    }
    int shots() { return scene().spawnCount("Bullet"); }
};

TEST_F(Attack, HoldingFiresAtOnceThenEveryFireSpeedSeconds) {
    press(1, kButton, {1080, 450});
    frames(1);
    EXPECT_EQ(shots(), 1) << "a ready gun fires in the first frame";
    runSeconds(2.5f);
    // One shot in the first frame and two in the next 2.5 s: this fits an interval from just over
    // 0.83 s up to 1.25 s.
    EXPECT_EQ(shots(), 3);
    EXPECT_EQ(scene().spawnCount("Flash"), 3);
    EXPECT_EQ(scene().spawnCount("Shell"), 3);
    EXPECT_TRUE(animBool("Rig/PlayerCharacter", "Attack"));
    EXPECT_TRUE(animBool("Canvas_UI", "Shoot"));
    EXPECT_EQ(animFloat("Rig/PlayerCharacter", "Blend"), 0.0f);
}

TEST_F(Attack, ReleasingDoesNotCancelTheReArm) {
    press(1, kButton, {1080, 450});
    frames(1);
    lift(1, kButton, {1080, 450});
    frames(6);
    // Pressed again about 0.1 s after the shot and held until about 0.43 s after it, all within
    // the re-arm.
    press(1, kButton, {1080, 450});
    frames(20);
    EXPECT_EQ(shots(), 1) << "no shot before the gun has re-armed";
    lift(1, kButton, {1080, 450});
    // With the button up, this second lets the re-arm run out and the animation values return to
    // rest.
    runSeconds(1.0f);
    EXPECT_FALSE(animBool("Rig/PlayerCharacter", "Attack"));
    EXPECT_EQ(animFloat("Rig/PlayerCharacter", "Blend"), 1.0f);
    press(1, kButton, {1080, 450});
    frames(1);
    EXPECT_EQ(shots(), 2) << "a press after re-arming fires that very frame";
}

TEST_F(Attack, EachShotLeavesTheMuzzleWithItsRotation) {
    press(1, kButton, {1080, 450});
    frames(1);
    glm::vec3 muzzle = position(kMuzzle);
    glm::quat turn = object(kMuzzle)->transform().rotation();
    int found = 0;
    for (auto& o : scene().objects()) {
        // Objects already marked for removal can still be in the list and would spoil the exact
        // count below.
        if (o->isBeingRemoved()) continue;
        const std::string& n = o->name();
        // Searching backwards from position 0 makes rfind a starts-with test, so names that
        // continue after the prefix count too.
        if (n.rfind("Bullet", 0) != 0 && n.rfind("Flash", 0) != 0 && n.rfind("Shell", 0) != 0)
            continue;
        ++found;
        EXPECT_LT(glm::distance(o->transform().position(), muzzle), 1e-4f) << n;
        // A quaternion and its negative are the same rotation, hence the absolute value; 0.9999
        // allows a difference of about 1.6 degrees.
        EXPECT_GT(std::abs(glm::dot(o->transform().rotation(), turn)), 0.9999f) << n;
    }
    EXPECT_EQ(found, 3);
}

// The "start" event (from the character's animation) arms a re-arming gun only where
// the scene allows it; the shipped player leaves fireAllow off, so the event never
// cuts the re-arm short.
TEST_F(Attack, StartEventArmsTheGunOnlyWhenFireIsAllowed) {
    auto* gun = component<game::AttackCtrl>(kButton);
    ASSERT_NE(gun, nullptr);
    // Found by name and called directly below, so no animation has to run to raise the event.
    const sb::OperationInfo* start = gun->type().operation("start");
    ASSERT_NE(start, nullptr);
    std::string err;
    for (const bool allowed : {false, true}) {
        SCOPED_TRACE(allowed ? "fireAllow true" : "fireAllow false");
        runSeconds(1.5f);  // past any re-arm
        press(1, kButton, {1080, 450});
        frames(1);
        lift(1, kButton, {1080, 450});
        frames(1);
        ASSERT_FALSE(gun->fireSafe) << "a shot starts the re-arm";
        gun->fireAllow = allowed;
        ASSERT_TRUE(start->call(*gun, "", err)) << err;
        // The shot cleared fireSafe, and the event sets it again only with fireAllow on. Otherwise
        // the gun is still re-arming and the next press gives no shot.
        EXPECT_EQ(gun->fireSafe, allowed);
        // Both passes share one scene and each has already fired once by here, so only the
        // difference counts.
        const int before = shots();
        press(1, kButton, {1080, 450});
        frames(1);
        lift(1, kButton, {1080, 450});
        EXPECT_EQ(shots() - before, allowed ? 1 : 0);
    }
}

TEST_F(GameTest, PlayerBulletBurstsOnItsFourTagsOnly) {
    struct Case {
        const char* tag;
        bool bursts;
        // Expected spawns of the three effect templates: walls and enemies give the first two, a
        // shield only the third. Case matters in tags, as "Wall" does nothing where "WALL" bursts.
        int dead, dead2, dead3;
    } cases[] = {
        {"WALL", true, 1, 1, 0},    {"ESHIELD", true, 0, 0, 1}, {"ENEMY1", true, 1, 1, 0},
        {"ENEMY5", true, 1, 1, 0},  {"Wall", false, 0, 0, 0},   {"PLAYER", false, 0, 0, 0},
        {"BULLET", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // Loaded anew for each tag, since a burst removes Shot and the spawn counts have to start
        // from zero.
        load(R"({"objects": [{"name": "Shot", "components": [{"type": "BulletCtrl",
            "PlayerBulletDead": "@Dead", "PlayerBulletDead2": "@Dead2",
            "PlayerBulletDead3": "@Dead3"}]}],
          "templates": [{"name": "Dead"}, {"name": "Dead2"}, {"name": "Dead3"}]})");
        frames(1);
        sb::Contact contact;
        contact.otherTag = c.tag;
        scene().deliverContact(*object("Shot"), contact);
        frames(1);
        EXPECT_EQ(scene().findPath("Shot") == nullptr, c.bursts);
        EXPECT_EQ(scene().spawnCount("Dead"), c.dead);
        EXPECT_EQ(scene().spawnCount("Dead2"), c.dead2);
        EXPECT_EQ(scene().spawnCount("Dead3"), c.dead3);
    }
}

// With no effect fields set there is nothing to spawn, yet the bullet still has to go.
TEST_F(GameTest, BulletWithoutEffectsStillBursts) {
    load(R"({"objects": [{"name": "Shot", "components": [{"type": "BulletCtrl"}]}]})");
    frames(1);
    sb::Contact contact;
    contact.otherTag = "WALL";
    scene().deliverContact(*object("Shot"), contact);
    frames(1);
    EXPECT_EQ(scene().findPath("Shot"), nullptr);
}

TEST_F(GameTest, BulletIsPushedOnceAlongItsForwardAxis) {
    // The 90-degree yaw turns forward from +z to +x, so the push has to show in x and leave z at
    // zero.
    load(R"({"objects": [{"name": "Shot", "rotation": [0, 90, 0], "components": [
        {"type": "Rigidbody", "mass": 2, "useGravity": false},
        {"type": "SphereCollider", "radius": 0.1},
        {"type": "BulletCtrl", "speed": 10}]}]})");
    // Three steps tell one push from a repeated one: force 10 on mass 2 for 0.02 s gives 0.1, and
    // a second push would make it 0.2.
    frames(3, 0.02f);
    glm::vec3 v = component<sb::Rigidbody>("Shot")->velocity();
    EXPECT_NEAR(v.x, 10.0f * 0.02f / 2.0f, 1e-4f);  // one step of force: F dt / m
    EXPECT_NEAR(v.z, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace gametest
