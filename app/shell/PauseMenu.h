#pragma once
// The pause button and the pause menu, drawn by the app over the game (the scenes know
// nothing of them). The button sits in the top right corner inside the safe area, in play
// under the HUD's top right panel; a tap on it opens the menu. The menu is played by touch (a press
// and a release on the same item), and by keys and a gamepad through navigate():
//   PAUSED
//   Music         [-] 100% [+]      Left-handed   [OFF]
//   Effects       [-] 100% [+]      Quality       [AUTO]
//   Camera speed  [-] 1.00x [+]     Frame time    [OFF]
//   Control size  [-] 100% [+]      Haptics       [ON]
//        [RESUME]  [RESTART]  [QUIT TO TITLE]
// A tap outside the panel resumes. Every item has a name (items()), which the console's
// `menu` command prints with its place, so tests and scripts can aim fingers at it.
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/SafeArea.h"
#include "engine/render/RenderFrame.h"
#include "engine/settings/Settings.h"

namespace sb::shell {

enum class MenuAction { None, Pause, Resume, Restart, QuitToTitle, SettingsChanged };

enum class MenuKey { Up, Down, Left, Right, Activate, Back };

struct MenuItem {
    std::string name;      // "PauseButton", "Resume", "musicVolume.down", "leftHanded", ...
    glm::vec4 rect{0.0f};  // pixels: lower-left corner, then width and height (y up)
    bool contains(const glm::vec2& p) const {
        return p.x >= rect.x && p.y >= rect.y && p.x <= rect.x + rect.z && p.y <= rect.y + rect.w;
    }
};

class PauseMenu {
  public:
    // Sizes are in units of 1/720 of the viewport's height, like the HUD's canvas.
    static constexpr float kButtonSize = 76.0f;
    // The HUD's top right panel (the enemy count) reaches 120 units down from the top and
    // 40 units in from the right; the button sits under it with a gap.
    static constexpr float kButtonTop = 136.0f;
    static constexpr float kButtonRight = 40.0f;

    PauseMenu();

    // A scene with no HUD in the corner (the title) has the button nearer the top.
    static constexpr float kButtonTopWithoutHud = 24.0f;

    // Places everything for a viewport of width x height pixels and its safe area. The
    // restart and quit buttons show only where they mean something (canRestart: a game is
    // running; canQuit: the title is not already showing). buttonTop: units from the top of
    // the safe area to the button.
    void layout(int width, int height, const SafeArea& safe, bool canRestart, bool canQuit,
                float buttonTop = kButtonTop);

    bool isOpen() const { return open_; }
    // Opening focuses Resume; closing forgets a finger held on an item.
    void setOpen(bool open);
    // Whether the pause button shows (and takes touches) while the menu is closed.
    void setButtonShown(bool shown) { buttonShown_ = shown; }
    bool buttonShown() const { return buttonShown_; }

    // One touch, in the viewport's pixels. True when the button or the menu takes it (every
    // touch while the menu is open; a finger that went down on the button until it lifts).
    // A finger that goes down elsewhere while the menu is closed is the game's.
    bool touch(const TouchEvent& e, Settings& settings, MenuAction& action);
    // A key or gamepad button while the menu is open.
    MenuAction navigate(MenuKey key, Settings& settings);
    // Forgets every finger (the game lets go of them all when it pauses).
    void releaseFingers() { fingers_.clear(); }

    // The button, or the dimmed game under the menu, as screen items.
    void append(render::RenderFrame& frame, const Settings& settings) const;

    // What a touch would hit now: the button while closed, the menu's items while open.
    std::vector<MenuItem> items() const;
    // The text an item shows for its value ("80%", "ON", "AUTO"), or "" for a plain button.
    static std::string valueText(const std::string& setting, const Settings& settings);
    const std::string& focused() const;

  private:
    enum class RowKind { Number, Switch, Quality, Action };
    struct Row {
        RowKind kind;
        std::string setting;  // the Settings name, or the action's item name
        std::string label;
        MenuAction action = MenuAction::None;
        // Laid out:
        glm::vec4 labelAt{0.0f}, down{0.0f}, value{0.0f}, up{0.0f};
        bool shown = true;
    };
    struct Finger {
        FingerId id;
        std::string item;  // what it went down on ("" for outside the panel)
    };

    std::vector<MenuItem> openItems() const;
    std::string itemAt(const glm::vec2& p) const;
    MenuAction activate(const std::string& item, Settings& settings);
    MenuAction change(Row& row, int direction, Settings& settings);
    Row* rowOf(const std::string& item);
    void moveFocus(int direction);
    size_t resumeRow() const;

    std::vector<Row> rows_;
    size_t focus_ = 0;            // index into rows_
    bool keyFocusShown_ = false;  // a key moved the focus: draw its ring
    bool open_ = false;
    bool buttonShown_ = true;
    float width_ = 1280.0f, height_ = 720.0f, unit_ = 1.0f;
    glm::vec4 button_{0.0f}, panel_{0.0f};
    std::vector<Finger> fingers_;
};

}  // namespace sb::shell
