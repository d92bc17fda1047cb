// The pause button and menu by themselves: what a finger or a key does to them.
#include <gtest/gtest.h>

#include "app/shell/PauseMenu.h"

namespace sb::shell {
namespace {

// Drives the menu with no shell or engine. The menu edits the Settings passed to it and reports a
// MenuAction, and the tests play the part of the caller that would carry the action out.
struct PauseMenuTest : ::testing::Test {
    PauseMenu menu;
    Settings settings;

    // The last two arguments decide whether Restart and QuitToTitle are offered, in that order.
    // The menu starts closed, so a test of its items calls setOpen(true) first.
    void SetUp() override { menu.layout(1280, 720, SafeArea{}, true, true); }

    // Searches the items as they are now, so a name from the open menu is found only after
    // setOpen(true). The fallback point lies outside the viewport.
    glm::vec2 centreOf(const std::string& name) const {
        for (const MenuItem& item : menu.items())
            if (item.name == name)
                return {item.rect.x + 0.5f * item.rect.z, item.rect.y + 0.5f * item.rect.w};
        ADD_FAILURE() << "no item " << name;
        return {-1.0f, -1.0f};
    }
    // A press and a release; the action of the release.
    MenuAction tap(glm::vec2 at, FingerId id = 1, glm::vec2 releaseAt = {-1.0f, -1.0f}) {
        MenuAction action = MenuAction::None;
        menu.touch({TouchEvent::Kind::Down, id, at, {}}, settings, action);
        EXPECT_EQ(action, MenuAction::None) << "nothing happens on the press";
        // A negative releaseAt.x, the default, means the finger lifts where it was pressed.
        // Passing a point makes the press slide there before the release.
        menu.touch({TouchEvent::Kind::Up, id, releaseAt.x < 0 ? at : releaseAt, {}}, settings,
                   action);
        return action;
    }
    // The centre is looked up on each call, so a tap follows any layout() or setOpen() made since
    // the last one.
    MenuAction tap(const std::string& name) { return tap(centreOf(name)); }
};

TEST_F(PauseMenuTest, TheButtonSitsTopRightUnderTheHudAndInsideTheSafeArea) {
    // With the menu closed the pause button is the first item. Its y counts from the bottom, so
    // staying under the HUD's 120 units means a top edge of at most 720 - 120 = 600.
    const MenuItem button = menu.items().at(0);
    ASSERT_EQ(button.name, "PauseButton");
    // The enemy count's plate takes the corner down to 120 units from the top.
    EXPECT_LE(button.rect.y + button.rect.w, 720.0f - 120.0f);
    // Together with the next check this keeps the button between x = 1040 and x = 1240.
    EXPECT_GE(button.rect.x, 1280.0f - 240.0f);
    EXPECT_LE(button.rect.x + button.rect.z, 1280.0f - 40.0f);

    SafeArea notch;
    notch.right = 90.0f;
    notch.top = 20.0f;
    menu.layout(1280, 720, notch, true, true);
    const MenuItem inside = menu.items().at(0);
    // A right inset of 90 moves the button 90 to the left, and a top inset of 20 lowers it by 20,
    // which is a smaller y.
    EXPECT_NEAR(inside.rect.x, button.rect.x - 90.0f, 1e-3f);
    EXPECT_NEAR(inside.rect.y, button.rect.y - 20.0f, 1e-3f);
}

TEST_F(PauseMenuTest, AFingerOnTheButtonPausesAndOthersAreTheGames) {
    MenuAction action = MenuAction::None;
    // touch() returns whether the menu took the event. False leaves it to the game, and that must
    // hold for the release as well as the press, or the game would see a finger that never lifts.
    EXPECT_FALSE(menu.touch({TouchEvent::Kind::Down, 5, {300.0f, 200.0f}, {}}, settings, action))
        << "a finger on the game is the game's";
    EXPECT_FALSE(menu.touch({TouchEvent::Kind::Up, 5, {300.0f, 200.0f}, {}}, settings, action));
    // A press slid off the button before the release does nothing (as on any button).
    EXPECT_EQ(tap(centreOf("PauseButton"), 2, {640.0f, 360.0f}), MenuAction::None);
    EXPECT_EQ(tap("PauseButton"), MenuAction::Pause);
}

TEST_F(PauseMenuTest, ItemsChangeTheirSettingsAndTheActionsAct) {
    menu.setOpen(true);
    EXPECT_EQ(tap("musicVolume.down"), MenuAction::SettingsChanged);
    EXPECT_EQ(tap("musicVolume.down"), MenuAction::SettingsChanged);
    // The volume starts at 1.0 and each tap takes off 0.1, so two taps leave 0.8. The first two
    // taps up bring it back to 1.0, and the third finds nothing left to change.
    EXPECT_NEAR(settings.musicVolume, 0.8f, 1e-6f);
    EXPECT_EQ(PauseMenu::valueText("musicVolume", settings), "80%");
    EXPECT_EQ(tap("musicVolume.up"), MenuAction::SettingsChanged);
    EXPECT_EQ(tap("musicVolume.up"), MenuAction::SettingsChanged);
    EXPECT_EQ(tap("musicVolume.up"), MenuAction::None) << "already at the top: no change";
    EXPECT_EQ(tap("cameraSensitivity.up"), MenuAction::SettingsChanged);
    // One step of this setting is 0.25, from 1.0 to 1.25.
    EXPECT_EQ(PauseMenu::valueText("cameraSensitivity", settings), "1.25x");
    EXPECT_EQ(tap("leftHanded"), MenuAction::SettingsChanged);
    EXPECT_TRUE(settings.leftHanded);
    EXPECT_EQ(tap("quality"), MenuAction::SettingsChanged);
    EXPECT_EQ(settings.quality, render::RenderQuality::High);
    EXPECT_EQ(tap("haptics"), MenuAction::SettingsChanged);
    EXPECT_FALSE(settings.haptics);
    EXPECT_EQ(tap("showFrameTime"), MenuAction::SettingsChanged);
    EXPECT_TRUE(settings.showFrameTime);
    // Actions are reported and leave the menu as it is: after Restart it is still open, so the
    // next two taps find their items.
    EXPECT_EQ(tap("Restart"), MenuAction::Restart);
    EXPECT_EQ(tap("QuitToTitle"), MenuAction::QuitToTitle);
    EXPECT_EQ(tap("Resume"), MenuAction::Resume);
    // Inside the panel but on no item: nothing; outside it: play on.
    EXPECT_EQ(tap(glm::vec2(640.0f, 360.0f + 40.0f)), MenuAction::None);
    // Outside the panel, a tap counts as Resume only because the menu is open.
    EXPECT_EQ(tap(glm::vec2(20.0f, 20.0f)), MenuAction::Resume);
}

TEST_F(PauseMenuTest, WhileOpenEveryFingerIsTheMenusButAGameFingersCancelGoesOn) {
    menu.setOpen(true);
    MenuAction action = MenuAction::None;
    // Finger 7 was never pressed on the menu, yet its move and its release are both taken.
    EXPECT_TRUE(menu.touch({TouchEvent::Kind::Move, 7, {100.0f, 100.0f}, {}}, settings, action));
    EXPECT_TRUE(menu.touch({TouchEvent::Kind::Up, 7, {100.0f, 100.0f}, {}}, settings, action));
    EXPECT_FALSE(menu.touch({TouchEvent::Kind::Cancel, 8, {100.0f, 100.0f}, {}}, settings, action))
        << "the pause's cancel of a finger held on a stick reaches the stick";
    // Checked after all three events: neither the stray release nor the cancel may set off an
    // action.
    EXPECT_EQ(action, MenuAction::None);
}

TEST_F(PauseMenuTest, RestartAndQuitShowOnlyWhereTheyMeanSomething) {
    menu.setOpen(true);
    // Joins the names in item order, each followed by a space, so one comparison checks which
    // buttons there are and how they are ordered.
    auto names = [&] {
        std::string s;
        for (const MenuItem& item : menu.items())
            if (item.name == "Resume" || item.name == "Restart" || item.name == "QuitToTitle")
                s += item.name + " ";
        return s;
    };
    EXPECT_EQ(names(), "Resume Restart QuitToTitle ");
    // The layout changes while the menu is open, and the items must follow without closing and
    // reopening it.
    menu.layout(1280, 720, SafeArea{}, false, false);  // the title
    EXPECT_EQ(names(), "Resume ");
    menu.layout(1280, 720, SafeArea{}, false, true);  // the ending
    EXPECT_EQ(names(), "Resume QuitToTitle ");
}

TEST_F(PauseMenuTest, KeysWalkTheMenuFromResume) {
    menu.setOpen(true);
    EXPECT_EQ(menu.focused(), "Resume");
    // Moving the focus changes no setting, hence None. On a settings row the same keys change the
    // value, as Left does below.
    EXPECT_EQ(menu.navigate(MenuKey::Right, settings), MenuAction::None);
    EXPECT_EQ(menu.focused(), "Restart") << "left and right walk along the buttons";
    // Down goes one item at a time even along the row of buttons: Restart to QuitToTitle, then to
    // the first settings row.
    menu.navigate(MenuKey::Down, settings);
    menu.navigate(MenuKey::Down, settings);
    EXPECT_EQ(menu.focused(), "musicVolume") << "past the last button to the first row";
    EXPECT_EQ(menu.navigate(MenuKey::Left, settings), MenuAction::SettingsChanged);
    EXPECT_NEAR(settings.musicVolume, 0.9f, 1e-6f);
    menu.navigate(MenuKey::Up, settings);
    EXPECT_EQ(menu.focused(), "QuitToTitle");
    EXPECT_EQ(menu.navigate(MenuKey::Activate, settings), MenuAction::QuitToTitle);
    // The focus is still on QuitToTitle here, which shows that Back resumes whatever is focused.
    EXPECT_EQ(menu.navigate(MenuKey::Back, settings), MenuAction::Resume);
    // The focus was left on QuitToTitle, so reopening has something to reset.
    menu.setOpen(false);
    menu.setOpen(true);
    EXPECT_EQ(menu.focused(), "Resume") << "each pause starts on Resume";
}

TEST_F(PauseMenuTest, TheMenuFitsTheViewportAndItsItemsDoNotOverlap) {
    // The sizes cover 16:9, wider screens, an odd height and a viewport half the usual size.
    for (auto [w, h] : {std::pair{1280, 720}, {2340, 1081}, {1680, 720}, {640, 360}}) {
        menu.layout(w, h, SafeArea{}, true, true);
        menu.setOpen(true);
        const std::vector<MenuItem> items = menu.items();
        for (size_t i = 0; i < items.size(); ++i) {
            const glm::vec4 a = items[i].rect;
            EXPECT_GE(a.x, 0.0f);
            EXPECT_GE(a.y, 0.0f);
            EXPECT_LE(a.x + a.z, static_cast<float>(w));
            EXPECT_LE(a.y + a.w, static_cast<float>(h));
            // Starting at i + 1 compares each pair once and never an item with itself.
            for (size_t j = i + 1; j < items.size(); ++j) {
                const glm::vec4 b = items[j].rect;
                // Two rectangles are apart when one ends before the other begins along x or along
                // y. With <=, items that share an edge pass: one spanning x 0 to 100 is apart from
                // one starting at 100.
                const bool apart =
                    a.x + a.z <= b.x || b.x + b.z <= a.x || a.y + a.w <= b.y || b.y + b.w <= a.y;
                EXPECT_TRUE(apart)
                    << items[i].name << " and " << items[j].name << " at " << w << "x" << h;
            }
        }
    }
}

}  // namespace
}  // namespace sb::shell
