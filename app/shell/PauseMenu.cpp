/*
 * Turns touches and keys into edits of the caller's Settings and into a MenuAction the caller must
 * carry out; opening, closing and restarting are only reported from here. One table of rows drives
 * it all: layout() gives each row its rectangles, items() names them for hit tests, and append()
 * draws from the same ones. So layout() has to run after a change of size, safe area or scene,
 * before touches or drawing rely on the places. A touch is remembered by finger from press to
 * release, while keys work on a single focused row. Both routes end in change().
 */
#include "app/shell/PauseMenu.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace sb::shell {

namespace {

// Units of 1/720 of the viewport's height.
constexpr float kPanelWidth = 1040.0f;
// The rows' centres lie 140, 218, 296 and 374 units below the top, so the last row ends at 403.
// The action buttons span 456 to 540, which leaves 53 units between them and the rows.
constexpr float kPanelHeight = 580.0f;
constexpr float kColumnGap = 540.0f;  // from one column's left edge to the next's
constexpr float kFirstRowBelowTop = 140.0f;
constexpr float kRowPitch = 78.0f;
constexpr float kControlHeight = 58.0f;
constexpr float kStepWidth = 64.0f;
constexpr float kValueWidth = 104.0f;
// Equal to a minus button, a value and a plus button side by side (64 + 104 + 64), so switches
// line up with the number rows.
constexpr float kSwitchWidth = 232.0f;
constexpr float kControlsLeft = 232.0f;  // from the column's left edge
// Three buttons with their gaps take 3 * 290 + 2 * 30 = 930 units, which fits the panel's 1040.
constexpr float kActionWidth = 290.0f;
constexpr float kActionHeight = 84.0f;
constexpr float kActionGap = 30.0f;
constexpr float kActionsAboveBottom = 40.0f;

constexpr glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.62f};
constexpr glm::vec4 kPanel{0.06f, 0.07f, 0.12f, 1.0f};  // opaque: no HUD word shows through
constexpr glm::vec4 kControl{0.20f, 0.25f, 0.38f, 1.0f};
constexpr glm::vec4 kControlOn{0.22f, 0.55f, 0.85f, 1.0f};
constexpr glm::vec4 kResume{0.35f, 0.85f, 0.55f, 1.0f};
constexpr glm::vec4 kFocus{1.0f, 0.85f, 0.35f, 1.0f};
constexpr glm::vec4 kText{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kLabel{0.86f, 0.92f, 1.0f, 1.0f};
constexpr glm::vec4 kDarkText{0.05f, 0.1f, 0.08f, 1.0f};
constexpr glm::vec4 kButtonBack{0.04f, 0.05f, 0.10f, 0.78f};  // the HUD's plates

// The pointer leads into the list numberSettings() gives, so that list must outlive its use. Null
// when no number setting has the name.
const NumberSetting* numberSetting(const std::string& name) {
    for (const NumberSetting& n : numberSettings())
        if (name == n.name) return &n;
    return nullptr;
}

const SwitchSetting* switchSetting(const std::string& name) {
    for (const SwitchSetting& b : switchSettings())
        if (name == b.name) return &b;
    return nullptr;
}

// r holds the lower-left corner in x and y, the width in z and the height in w. The edges count as
// inside, as in MenuItem::contains.
bool inside(const glm::vec4& r, const glm::vec2& p) {
    return p.x >= r.x && p.y >= r.y && p.x <= r.x + r.z && p.y <= r.y + r.w;
}

}  // namespace

// The order here is both the place on the panel and the order of the focus: the first four
// settings fill the left column, the next four the right one. A setting's name must match its
// entry in the settings lists, or its row changes nothing and shows no value.
PauseMenu::PauseMenu() {
    rows_ = {
        {RowKind::Number, "musicVolume", "Music"},
        {RowKind::Number, "effectsVolume", "Effects"},
        {RowKind::Number, "cameraSensitivity", "Camera speed"},
        {RowKind::Number, "controlSize", "Control size"},
        {RowKind::Switch, "leftHanded", "Left-handed"},
        {RowKind::Quality, "quality", "Quality"},
        {RowKind::Switch, "showFrameTime", "Frame time"},
        {RowKind::Switch, "haptics", "Haptics"},
        {RowKind::Action, "Resume", "RESUME", MenuAction::Resume},
        {RowKind::Action, "Restart", "RESTART", MenuAction::Restart},
        {RowKind::Action, "QuitToTitle", "QUIT TO TITLE", MenuAction::QuitToTitle},
    };
    // Comes after the table is filled, since it looks up the Resume row to focus it.
    setOpen(false);
}

void PauseMenu::layout(int width, int height, const SafeArea& safe, bool canRestart, bool canQuit,
                       float buttonTop) {
    // At least one pixel each way, so the unit never becomes zero for a minimised or not yet sized
    // window.
    width_ = static_cast<float>(std::max(width, 1));
    height_ = static_cast<float>(std::max(height, 1));
    unit_ = height_ / 720.0f;
    const float u = unit_;
    // y grows upwards, so the distance from the top is subtracted together with the button's own
    // size. At 1280 x 720 with no insets and buttonTop 136, the lower-left corner is x = 1280 - 40
    // - 76 = 1164, y = 720 - 136 - 76 = 508.
    button_ = {width_ - safe.right - (kButtonRight + kButtonSize) * u,
               height_ - safe.top - (buttonTop + kButtonSize) * u, kButtonSize * u,
               kButtonSize * u};

    // The panel is centred in the safe area.
    const float cx = 0.5f * (safe.left + width_ - safe.right);
    const float cy = 0.5f * (safe.bottom + height_ - safe.top);
    panel_ = {cx - 0.5f * kPanelWidth * u, cy - 0.5f * kPanelHeight * u, kPanelWidth * u,
              kPanelHeight * u};
    const float top = panel_.y + panel_.w;
    int settingIndex = 0;
    // Actions are only gathered in the first pass, because their places depend on how many of them
    // show. The pointers stay good since rows_ is not resized here.
    std::vector<Row*> actions;
    for (Row& row : rows_) {
        if (row.kind == RowKind::Action) {
            row.shown = row.action == MenuAction::Resume ||
                        (row.action == MenuAction::Restart && canRestart) ||
                        (row.action == MenuAction::QuitToTitle && canQuit);
            if (row.shown) actions.push_back(&row);
            continue;
        }
        const int column = settingIndex / 4, line = settingIndex % 4;
        ++settingIndex;
        const float left = panel_.x + (40.0f + column * kColumnGap) * u;
        const float y =
            top - (kFirstRowBelowTop + line * kRowPitch) * u - 0.5f * kControlHeight * u;
        const float h = kControlHeight * u;
        row.labelAt = {left, y, kControlsLeft * u, h};
        const float controls = left + kControlsLeft * u;
        if (row.kind == RowKind::Number) {
            row.down = {controls, y, kStepWidth * u, h};
            row.value = {controls + kStepWidth * u, y, kValueWidth * u, h};
            row.up = {controls + (kStepWidth + kValueWidth) * u, y, kStepWidth * u, h};
        } else {
            row.value = {controls, y, kSwitchWidth * u, h};
        }
    }
    // Two buttons take 2 * 290 + 30 = 610 units. The test for an empty list matters because size()
    // - 1 is unsigned and would wrap round to a huge number.
    const float total = actions.size() * kActionWidth * u +
                        (actions.empty() ? 0.0f : (actions.size() - 1) * kActionGap * u);
    float x = cx - 0.5f * total;
    for (Row* row : actions) {
        row->value = {x, panel_.y + kActionsAboveBottom * u, kActionWidth * u, kActionHeight * u};
        x += (kActionWidth + kActionGap) * u;
    }
    // The focused button may just have been hidden, such as Restart after a change of scene; a key
    // must not act on a row nobody sees.
    if (!rows_[focus_].shown) focus_ = resumeRow();
}

// Dropping the fingers means that one still held when the menu closes is unknown to touch()
// afterwards, so its release activates nothing. The focus starts again at Resume with no ring
// until a key is used.
void PauseMenu::setOpen(bool open) {
    open_ = open;
    fingers_.clear();
    keyFocusShown_ = false;
    focus_ = resumeRow();
}

size_t PauseMenu::resumeRow() const {
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].action == MenuAction::Resume) return i;
    return 0;
}

// A number row gives two items and its value between them gives none, so a touch on the value does
// nothing. The suffixes are what rowOf() and activate() take apart again.
std::vector<MenuItem> PauseMenu::openItems() const {
    std::vector<MenuItem> out;
    for (const Row& row : rows_) {
        if (!row.shown) continue;
        if (row.kind == RowKind::Number) {
            out.push_back({row.setting + ".down", row.down});
            out.push_back({row.setting + ".up", row.up});
        } else {
            out.push_back({row.setting, row.value});
        }
    }
    return out;
}

std::vector<MenuItem> PauseMenu::items() const {
    if (open_) return openItems();
    if (buttonShown_) return {{"PauseButton", button_}};
    return {};
}

// Empty when nothing is hit, which touch() relies on to tell a press on an item from one beside
// them. If items overlap, the earlier row wins.
std::string PauseMenu::itemAt(const glm::vec2& p) const {
    for (const MenuItem& item : items())
        if (item.contains(p)) return item.name;
    return "";
}

const std::string& PauseMenu::focused() const {
    return rows_[focus_].setting;
}

PauseMenu::Row* PauseMenu::rowOf(const std::string& item) {
    for (Row& row : rows_)
        if (item == row.setting || item == row.setting + ".down" || item == row.setting + ".up")
            return &row;
    return nullptr;
}

// Shared by touches and keys. SettingsChanged is returned only when something really changed: a
// step that leaves a number as it was gives None, so the caller has nothing to apply or keep. A
// switch flips whatever the direction.
MenuAction PauseMenu::change(Row& row, int direction, Settings& settings) {
    switch (row.kind) {
        case RowKind::Number:
            if (const NumberSetting* n = numberSetting(row.setting)) {
                const float before = settings.*n->value;
                stepSetting(settings, *n, direction);
                if (settings.*n->value != before) return MenuAction::SettingsChanged;
            }
            return MenuAction::None;
        case RowKind::Switch:
            if (const SwitchSetting* b = switchSetting(row.setting)) {
                settings.*b->value = !(settings.*b->value);
                return MenuAction::SettingsChanged;
            }
            return MenuAction::None;
        case RowKind::Quality:
            if (direction >= 0) {
                settings.quality = nextQuality(settings.quality);
            } else {
                // Three steps forward round the four choices is one back.
                for (int i = 0; i < 3; ++i) settings.quality = nextQuality(settings.quality);
            }
            return MenuAction::SettingsChanged;
        case RowKind::Action:
            break;
    }
    // Reached by action rows only: the row's own action is handed to the caller.
    return row.action;
}

MenuAction PauseMenu::activate(const std::string& item, Settings& settings) {
    if (item == "PauseButton") return MenuAction::Pause;
    Row* row = rowOf(item);
    // A hidden row still has the rectangles and name of its last layout, so it is refused here
    // too.
    if (!row || !row->shown) return MenuAction::None;
    // The length test keeps size() - 5 from wrapping below zero. "musicVolume.down" has 16
    // characters, so the last five are compared from position 11.
    const bool down = item.size() > 5 && item.compare(item.size() - 5, 5, ".down") == 0;
    return change(*row, down ? -1 : 1, settings);
}

// The result says who owns the touch and action says what it caused; a touch can be taken and
// cause nothing. While the menu is closed, only a press on the button is recorded, and that finger
// stays the menu's until it lifts, even if it slides off.
bool PauseMenu::touch(const TouchEvent& e, Settings& settings, MenuAction& action) {
    action = MenuAction::None;
    auto it = std::find_if(fingers_.begin(), fingers_.end(),
                           [&](const Finger& f) { return f.id == e.fingerId; });
    if (e.kind == TouchEvent::Kind::Down) {
        const std::string item = itemAt(e.position);
        if (!open_ && item.empty()) return false;
        // A second press with the same id, without a release between them, replaces the old item,
        // so an id is held at most once.
        if (it == fingers_.end())
            fingers_.push_back({e.fingerId, item});
        else
            it->item = item;
        return true;
    }
    // A finger of the game's (down before the menu opened): its cancel goes on to the game.
    if (it == fingers_.end()) return open_ && e.kind != TouchEvent::Kind::Cancel;
    // Copied, because the erase below destroys the entry it comes from.
    const std::string item = it->item;
    if (e.kind == TouchEvent::Kind::Move) return true;
    fingers_.erase(it);
    if (e.kind == TouchEvent::Kind::Cancel) return true;
    // A release on what the finger went down on activates it; outside the panel, it resumes.
    if (item.empty()) {
        // An empty item means the press hit no item, which includes bare parts of the panel. Only
        // the place of the release is checked here, so a drag from a bare part to the outside
        // resumes as well.
        if (open_ && !inside(panel_, e.position)) action = MenuAction::Resume;
        return true;
    }
    // The hit test is run again at the release, so sliding off an item before lifting cancels the
    // press.
    if (itemAt(e.position) == item) action = activate(item, settings);
    return true;
}

// Adding the row count keeps the unsigned sum from going below zero. With 11 rows, going up from
// row 0 gives (0 + 11 + 10) % 11 = 10, the last row. Hidden rows are passed over, and the loop
// ends after one full round even if none shows.
void PauseMenu::moveFocus(int direction) {
    const size_t n = rows_.size();
    for (size_t step = 0; step < n; ++step) {
        focus_ = (focus_ + n + static_cast<size_t>(direction + static_cast<int>(n))) % n;
        if (rows_[focus_].shown) return;
    }
}

MenuAction PauseMenu::navigate(MenuKey key, Settings& settings) {
    if (!open_) return MenuAction::None;
    // The first key already acts on the focused row; it does not merely bring up the ring.
    keyFocusShown_ = true;
    Row& row = rows_[focus_];
    switch (key) {
        case MenuKey::Up:
            moveFocus(-1);
            return MenuAction::None;
        case MenuKey::Down:
            moveFocus(1);
            return MenuAction::None;
        case MenuKey::Left:
        case MenuKey::Right:
            // The action buttons stand side by side, so left and right move between them. On a
            // setting the same keys change its value.
            if (row.kind == RowKind::Action) {
                moveFocus(key == MenuKey::Left ? -1 : 1);
                return MenuAction::None;
            }
            return change(row, key == MenuKey::Left ? -1 : 1, settings);
        case MenuKey::Activate:
            return change(row, 1, settings);
        // Only asks for the resume: the menu stays open until the caller closes it.
        case MenuKey::Back:
            return MenuAction::Resume;
    }
    return MenuAction::None;
}

std::string PauseMenu::valueText(const std::string& setting, const Settings& settings) {
    char buffer[32];
    // Tested before the general number case, so that 1.25 reads "1.25x" and not as a percentage.
    if (setting == "cameraSensitivity") {
        std::snprintf(buffer, sizeof buffer, "%.2fx",
                      static_cast<double>(settings.cameraSensitivity));
        return buffer;
    }
    if (const NumberSetting* n = numberSetting(setting)) {
        // Rounded, not cut off, so a value that repeated steps left slightly under 0.8 still reads
        // "80%".
        std::snprintf(buffer, sizeof buffer, "%d%%",
                      static_cast<int>(std::lround(100.0f * (settings.*n->value))));
        return buffer;
    }
    if (const SwitchSetting* b = switchSetting(setting)) return settings.*b->value ? "ON" : "OFF";
    if (setting == "quality") {
        std::string q = qualityName(settings.quality);
        // Works for lower-case ASCII letters only, so a quality's name must contain nothing else.
        for (char& c : q) c = static_cast<char>(c - 'a' + 'A');
        return q;
    }
    return "";
}

// Items are drawn in the order they are pushed, so each background goes in before what stands on
// it.
void PauseMenu::append(render::RenderFrame& frame, const Settings& settings) const {
    const float u = unit_;
    auto rect = [&](const glm::vec4& r, const glm::vec4& color, float corner) {
        render::ScreenRect s;
        s.x = r.x;
        s.y = r.y;
        s.w = r.z;
        s.h = r.w;
        s.color = color;
        s.shape = render::Shape::Rectangle;
        s.cornerRadius = corner;
        frame.screen.push_back(render::ScreenItem::makeRect(s));
    };
    auto text = [&](const std::string& s, float x, float y, render::TextAnchor anchor, float size,
                    const glm::vec4& color, bool shadow = true) {
        render::ScreenText t;
        t.text = s;
        t.x = x;
        t.y = y;
        t.anchor = anchor;
        // Small viewports keep text of at least 10 pixels; below that size it no longer shrinks
        // with the panel.
        t.pixelSize = std::max(10, static_cast<int>(std::lround(size * u)));
        t.color = color;
        t.shadowOffset = shadow ? std::max(1.0f, 2.0f * u) : 0.0f;
        t.shadowColor = {0.0f, 0.0f, 0.0f, 0.8f};
        frame.screen.push_back(render::ScreenItem::makeText(t));
    };
    auto centreOf = [](const glm::vec4& r) {
        return glm::vec2(r.x + 0.5f * r.z, r.y + 0.5f * r.w);
    };

    if (!open_) {
        if (!buttonShown_) return;
        rect(button_, kButtonBack, 14.0f * u);
        // Two bars: the pause sign.
        const glm::vec2 c = centreOf(button_);
        // Each bar is 12 units wide with its centre 11 units from the middle, so they span -17 to
        // -5 and 5 to 17, with a gap of 10.
        for (float side : {-1.0f, 1.0f})
            rect({c.x + side * 11.0f * u - 6.0f * u, c.y - 19.0f * u, 12.0f * u, 38.0f * u}, kText,
                 3.0f * u);
        return;
    }

    rect({0.0f, 0.0f, width_, height_}, kDim, 0.0f);
    rect(panel_, kPanel, 22.0f * u);
    text("PAUSED", panel_.x + 0.5f * panel_.z, panel_.y + panel_.w - 58.0f * u,
         render::TextAnchor::Center, 64.0f, kText);
    for (size_t i = 0; i < rows_.size(); ++i) {
        const Row& row = rows_[i];
        if (!row.shown) continue;
        const bool focused = keyFocusShown_ && i == focus_;
        // For a number, the ring runs from the left edge of the minus button to the right edge of
        // the plus button, 232 units, so all three parts read as one control.
        const glm::vec4 ring =
            row.kind == RowKind::Number
                ? glm::vec4(row.down.x, row.down.y, row.up.x + row.up.z - row.down.x, row.down.w)
                : row.value;
        if (focused) {
            // An outline: the focus colour, then the panel again inside it, so the value's
            // text stands on the panel as before.
            const float g = 6.0f * u, t = 3.0f * u;
            // The outer box reaches 6 units beyond the control and the inner one 3, which leaves a
            // band 3 units wide.
            rect({ring.x - g, ring.y - g, ring.z + 2 * g, ring.w + 2 * g}, kFocus, 14.0f * u);
            rect({ring.x - g + t, ring.y - g + t, ring.z + 2 * (g - t), ring.w + 2 * (g - t)},
                 kPanel, 12.0f * u);
        }
        if (row.kind == RowKind::Action) {
            const bool resume = row.action == MenuAction::Resume;
            rect(row.value, resume ? kResume : kControl, 12.0f * u);
            const glm::vec2 c = centreOf(row.value);
            text(row.label, c.x, c.y, render::TextAnchor::Center, 32.0f, resume ? kDarkText : kText,
                 !resume);
            continue;
        }
        text(row.label, row.labelAt.x, row.labelAt.y + 0.5f * row.labelAt.w,
             render::TextAnchor::Left, 30.0f, kLabel);
        const std::string value = valueText(row.setting, settings);
        if (row.kind == RowKind::Number) {
            rect(row.down, kControl, 10.0f * u);
            rect(row.up, kControl, 10.0f * u);
            const glm::vec2 d = centreOf(row.down), v = centreOf(row.value), p = centreOf(row.up);
            text("\u2212", d.x, d.y, render::TextAnchor::Center, 40.0f, kText);
            text("+", p.x, p.y, render::TextAnchor::Center, 40.0f, kText);
            text(value, v.x, v.y, render::TextAnchor::Center, 28.0f, kText);
        } else {
            // Only a switch lights up. Quality shares this branch but keeps the plain colour
            // whatever its value.
            const bool on = row.kind == RowKind::Switch && value == "ON";
            rect(row.value, on ? kControlOn : kControl, 10.0f * u);
            const glm::vec2 c = centreOf(row.value);
            text(value, c.x, c.y, render::TextAnchor::Center, 28.0f, kText);
        }
    }
}

}  // namespace sb::shell
