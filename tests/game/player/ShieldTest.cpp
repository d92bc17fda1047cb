/*
 * Checks the shield button's two halves: the shield itself, which stands for five seconds, and the
 * cool-down, which keeps the button off for ten. While the shield is up, the damage on the bullet
 * template is set to 0, so bullets spawned in that time are harmless for good, and the old value
 * returns when it drops. The tests call Onclick and StartCoolTime separately, so neither half
 * depends on the other here.
 */
#include "../GameFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/enemies/EnemyBulletCtrl.h"
#include "game/player/ShieldCooltime.h"
#include "game/player/ShieldCtrl.h"

namespace gametest {
namespace {

// Damage and coolTime are left out on purpose of the checks below: 0.11 and ten seconds are the
// components' own defaults. The shield object is active in this data and must be hidden after the
// first frame.
const char* const kShieldScene = R"({
  "objects": [
    {"name": "PlayerCenter", "position": [1, 2, 3]},
    {"name": "Body", "children": [{"name": "Shield", "tag": "SHIELD"}]},
    {"name": "ShieldButton", "components": [
      {"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"},
      {"type": "ShieldCtrl", "SBE": "@Up", "SDE": "@Down", "Shield": "Body/Shield", "E1B": "@E1B"},
      {"type": "ShieldCooltime", "image": "ShieldButton/Fill", "button": "ShieldButton"}],
     "children": [{"name": "Fill", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}
  ],
  "templates": [
    {"name": "E1B", "components": [{"type": "EnemyBulletCtrl"}]}, {"name": "Up"}, {"name": "Down"}
  ]
})";

class Shield : public GameTest {
  protected:
    void SetUp() override {
        load(kShieldScene);
        frames(1);
    }
    float templateDamage() {
        return scene().templateNamed("E1B").get()->getComponent<game::EnemyBulletCtrl>()->Damage;
    }
    // Reads the damage from a fresh copy, to show what a bullet fired at this moment would carry.
    float spawnBulletDamage() {
        sb::GameObject* b =
            scene().spawn(*scene().templateNamed("E1B").get(), {0, 0, 0}, glm::quat(1, 0, 0, 0));
        return b->getComponent<game::EnemyBulletCtrl>()->Damage;
    }
    game::ShieldCtrl& shield() { return *component<game::ShieldCtrl>("ShieldButton"); }
    game::ShieldCooltime& cooldown() { return *component<game::ShieldCooltime>("ShieldButton"); }
};

TEST_F(Shield, UpForFiveSecondsWithHarmlessBulletsMeanwhile) {
    EXPECT_FLOAT_EQ(templateDamage(), 0.11f);
    EXPECT_FALSE(object("Body/Shield")->activeSelf());
    sb::GameObject* before =
        scene().spawn(*scene().templateNamed("E1B").get(), {0, 0, 0}, glm::quat(1, 0, 0, 0));
    shield().Onclick();
    EXPECT_TRUE(object("Body/Shield")->activeSelf());
    EXPECT_EQ(scene().spawnCount("Up"), 1);
    EXPECT_EQ(templateDamage(), 0.0f);
    float during = spawnBulletDamage();
    runSeconds(4.9f);
    EXPECT_TRUE(object("Body/Shield")->activeSelf());
    // Spawned at 4.9 s, just before the shield drops at 5 s. Its damage must still be 0
    // afterwards, although the template is back at 0.11.
    sb::GameObject* late =
        scene().spawn(*scene().templateNamed("E1B").get(), {0, 0, 0}, glm::quat(1, 0, 0, 0));
    runSeconds(0.2f);
    EXPECT_FALSE(object("Body/Shield")->activeSelf());
    EXPECT_EQ(scene().spawnCount("Down"), 1);
    EXPECT_FLOAT_EQ(templateDamage(), 0.11f);
    // Copies keep the value they were spawned with.
    EXPECT_FLOAT_EQ(before->getComponent<game::EnemyBulletCtrl>()->Damage, 0.11f);
    EXPECT_EQ(during, 0.0f);
    EXPECT_EQ(late->getComponent<game::EnemyBulletCtrl>()->Damage, 0.0f);
    EXPECT_FLOAT_EQ(spawnBulletDamage(), 0.11f);
}

TEST_F(Shield, EffectsAppearAtThePlayerCentre) {
    shield().Onclick();
    // Long enough for both the Up effect at the start and the Down effect at five seconds.
    runSeconds(5.5f);
    for (auto& o : scene().objects()) {
        if (o->name() == "Up" || o->name() == "Down") {
            EXPECT_EQ(o->transform().position(), glm::vec3(1, 2, 3)) << o->name();
        }
    }
}

TEST_F(Shield, CoolDownFillsToExactlyOneAtTenSecondsWithTheButtonOff) {
    auto* fill = component<sb::Image>("ShieldButton/Fill");
    auto* button = component<sb::Button>("ShieldButton");
    cooldown().StartCoolTime();
    EXPECT_FALSE(button->enabled());
    frames(1);
    // The fill is elapsed time over cool time: one frame of 1/60 s out of 10 s is 1/600.
    EXPECT_NEAR(fill->fillAmount(), 1.0f / 600.0f, 1e-4f);
    runSeconds(5.0f);
    EXPECT_NEAR(fill->fillAmount(), 0.5f, 0.01f);
    EXPECT_FALSE(button->enabled());
    runSeconds(4.9f);
    EXPECT_LT(fill->fillAmount(), 1.0f);
    EXPECT_FALSE(button->enabled());
    frames(7);  // 10 s and a rounding frame
    EXPECT_EQ(fill->fillAmount(), 1.0f);
    EXPECT_TRUE(button->enabled());
}

// The values 0.5 and 0.25 are exact in binary, so two frames leave a remainder of exactly 0, with
// no rounding to push it below. The end test must accept zero itself, or the button would stay off
// for another frame.
TEST_F(Shield, AFrameLandingExactlyOnZeroEndsTheCoolDown) {
    cooldown().coolTime = 0.5f;
    cooldown().StartCoolTime();
    frames(1, 0.25f);
    frames(1, 0.25f);
    EXPECT_EQ(component<sb::Image>("ShieldButton/Fill")->fillAmount(), 1.0f);
    EXPECT_TRUE(component<sb::Button>("ShieldButton")->enabled());
}

}  // namespace
}  // namespace gametest
