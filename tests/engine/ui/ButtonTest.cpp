/*
 * Sends touches through the engine's input to a button in a scene loaded from text, and reads the
 * result from a log that the bound operations write. Touches are queued and take effect when a
 * frame runs, so each test alternates between queueing and running frames. The log is shared by
 * all the tests here, and set-up empties it. Within a test it keeps growing, so an unchanged text
 * later on means no further click.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "tests/engine/ui/UiFixture.h"

namespace sbtest {
namespace {

// The shield button: its click calls two operations, in order.
constexpr const char* kShieldScene = R"({"objects": [
  {"name": "Canvas_UI", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
   "children": [
     {"name": "ShieldButton", "components": [
       {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0],
        "anchoredPosition": [-100, 100], "sizeDelta": [120, 120]},
       {"type": "Image", "shape": "Circle"},
       {"type": "Button", "onClick": ["Player#ClickRecorder.First", "Player#ClickRecorder.Second"]}]}]},
  {"name": "Player", "components": [{"type": "ClickRecorder"}]}
]})";

class ButtonClick : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string err;
        ASSERT_TRUE(ui.engine.loadSceneFromText(kShieldScene, "scenes/Shield.json", err)) << err;
        // The helper's scene pointer is moved to the scene just loaded, which also owns the button
        // found below.
        ui.scene = ui.engine.scene();
        button = ui.scene->findPath("Canvas_UI/ShieldButton")->getComponent<sb::Button>();
        ClickRecorder::log().clear();
        ui.frame();
    }
    // Press and release fall in separate frames, so the button is held for one frame in between.
    void tap(long long finger, glm::vec2 downAt, glm::vec2 upAt) {
        ui.down(finger, downAt);
        ui.frame();
        ui.up(finger, upAt);
        ui.frame();
    }
    std::string calls() const {
        std::string s;
        for (const std::string& c : ClickRecorder::log()) s += (s.empty() ? "" : ", ") + c;
        return s;
    }

    UiScene ui;
    sb::Button* button = nullptr;
    // On the 1280x720 screen the anchor is the bottom right corner: 1280 - 100 = 1180 across and
    // 100 up. The size of 120 reaches 60 to each side.
    const glm::vec2 centre{1180, 100};
};

TEST_F(ButtonClick, ClickCallsBothBindingsInOrder) {
    // The release is at (1210, 80), about 36 pixels from the centre and still on the button, so a
    // click need not end where it began.
    tap(4, centre, centre + glm::vec2(30, -20));
    EXPECT_EQ(calls(), "Player.First, Player.Second");
    EXPECT_FALSE(button->pressed());
}

TEST_F(ButtonClick, SwitchedOffButtonTakesNoClick) {
    button->setEnabled(false);
    tap(1, centre, centre);
    EXPECT_EQ(calls(), "");

    // A press made while on but released after the button went off does not click,
    // nor does that release count once the button is back on.
    button->setEnabled(true);
    ui.down(2, centre);
    ui.frame();
    EXPECT_TRUE(button->pressed());
    button->setEnabled(false);
    // This frame runs with the button off, which is when the held press is dropped. Without it the
    // button would go off and on again between two frames.
    ui.frame();
    button->setEnabled(true);
    ui.up(2, centre);
    ui.frame();
    EXPECT_EQ(calls(), "");
    button->click();  // code can still click an enabled button
    EXPECT_EQ(calls(), "Player.First, Player.Second");
}

TEST_F(ButtonClick, ReleaseOffTheButtonDoesNotClickAndEachFingerClicksOnItsOwn) {
    tap(1, centre, {600, 300});
    EXPECT_EQ(calls(), "");
    ui.down(1, centre);
    ui.down(2, centre);  // a second finger on the same button
    ui.frame();
    ui.up(2, centre);
    ui.frame();
    EXPECT_EQ(calls(), "Player.First, Player.Second");
    EXPECT_TRUE(button->pressed());  // finger 1 still holds it
    ui.move(1, {600, 300});
    ui.up(1, {600, 300});
    ui.frame();
    // The text is the same as before finger 1 let go, so its release away from the button added no
    // call.
    EXPECT_EQ(calls(), "Player.First, Player.Second");
    EXPECT_FALSE(button->pressed());
}

TEST_F(ButtonClick, AimedTapClicksWhereverItsPositionLies) {
    sb::GameObject* target = &button->gameObject();
    // The point (0, 0) is outside the button, so only the named target can bring the touch to it.
    // The release below names the target too.
    ui.down(1, {0, 0}, target);
    ui.engine.input().queue({sb::TouchEvent::Kind::Up, 1, {0, 0}, sb::Ref<sb::GameObject>(target)});
    ui.frame();
    EXPECT_EQ(calls(), "Player.First, Player.Second");
}

TEST_F(ButtonClick, BrokenBindingIsLoggedAndTheRestStillRun) {
    // Copying the first binding and renaming only its operation keeps a valid object and
    // component. The list is now Third, First, Second, so the broken one comes before those that
    // must still run.
    button->onClick.insert(button->onClick.begin(), button->onClick[0]);
    button->onClick[0].operation = "Third";
    // Empties the log, so the count below covers this click alone.
    ui.engine.log().take();
    button->click();
    EXPECT_EQ(calls(), "Player.First, Player.Second");
    const auto errors = ui.engine.log().take();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("ShieldButton"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("Third"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace sbtest
