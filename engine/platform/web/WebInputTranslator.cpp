/*
 * Converts touch, mouse, key and focus reports from a web page into engine input events, appended
 * to the caller's list. Touches and the left button share one idea of a held pointer: a press
 * registers it, and moves and lifts count only while it is registered. Presses are accepted only
 * while the page is active, a state that setFocused() changes and that also decides when focus
 * events are sent.
 */
#include "engine/platform/web/WebInputTranslator.h"

#include <algorithm>
#include <utility>

namespace sb::platform::web {

// Physical codes name a position on the keyboard, so KeyW is the same key on every layout. The
// table is short enough for a linear search; unlisted codes give Key::Other.
Key keyFromDomCode(std::string_view code) {
    static constexpr std::pair<std::string_view, Key> kKeys[] = {
        {"KeyW", Key::W},
        {"KeyA", Key::A},
        {"KeyS", Key::S},
        {"KeyD", Key::D},
        {"ArrowUp", Key::Up},
        {"ArrowDown", Key::Down},
        {"ArrowLeft", Key::Left},
        {"ArrowRight", Key::Right},
        {"Space", Key::Space},
        {"ShiftLeft", Key::LShift},
        {"ShiftRight", Key::RShift},
        {"Enter", Key::Enter},
        {"NumpadEnter", Key::Enter},
        {"Escape", Key::Escape},
        {"F3", Key::F3},
        {"F11", Key::F11},
        {"Backquote", Key::Backquote},
        {"Backspace", Key::Backspace},
    };
    for (const auto& [name, key] : kKeys)
        if (name == code) return key;
    return Key::Other;
}

namespace {

// CSS pixels from the top-left to drawable pixels from the bottom-left.
void toPixels(double cssX, double cssY, const WebInputTranslator::Metrics& m, float& x, float& y) {
    // Canvas pixels per CSS pixel, with the divisor held at 1 or more so an empty layout cannot
    // divide by zero.
    const double sx = m.canvasWidth / std::max(1.0, m.cssWidth);
    const double sy = m.canvasHeight / std::max(1.0, m.cssHeight);
    x = static_cast<float>(cssX * sx);
    // Scales first, then flips, as canvasHeight is already in pixels: on a 400x300 CSS area with
    // an 800x600 canvas, (100, 50) becomes x = 200, y = 600 - 100 = 500.
    y = static_cast<float>(m.canvasHeight - cssY * sy);
}

// A DOM key value that is one printable character ("a", "`", "é"), not a name ("Enter").
bool isPrintable(std::string_view key) {
    if (key.empty()) return false;
    const auto lead = static_cast<unsigned char>(key[0]);
    // The first UTF-8 byte tells how long the character is. "é" starts with 0xC3, so 2 bytes are
    // expected and match; "Enter" starts with an ASCII byte, so 1 is expected but 5 are found, and
    // it is rejected.
    const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    return key.size() == length && lead >= 0x20 && lead != 0x7F;
}

}  // namespace

void WebInputTranslator::touch(Phase phase, int64_t id, double cssX, double cssY, const Metrics& m,
                               std::vector<InputEvent>& out) {
    float x = 0, y = 0;
    toPixels(cssX, cssY, m, x, y);
    switch (phase) {
        case Phase::Down:
            // insert reports false for an id already held, so a repeated press does not start a
            // second gesture.
            if (!active_ || !held_.fingers.insert(id).second) return;
            out.push_back(pointerEvent(InputEventType::FingerDown, id, x, y));
            break;
        case Phase::Move:
            if (held_.fingers.count(id))
                out.push_back(pointerEvent(InputEventType::FingerMove, id, x, y));
            break;
        case Phase::Up:
            if (held_.fingers.erase(id))
                out.push_back(pointerEvent(InputEventType::FingerUp, id, x, y));
            break;
        case Phase::Cancel:
            if (held_.fingers.erase(id))
                out.push_back(pointerEvent(InputEventType::FingerCancel, id, x, y));
            break;
    }
}

void WebInputTranslator::mouse(Phase phase, int button, double cssX, double cssY, const Metrics& m,
                               std::vector<InputEvent>& out) {
    // Moves skip the button test because no button change belongs to them; held_.mouse decides
    // whether they count.
    if (phase != Phase::Move && button != 0) return;
    float x = 0, y = 0;
    toPixels(cssX, cssY, m, x, y);
    if (phase == Phase::Down && active_ && !held_.mouse) {
        held_.mouse = true;
        out.push_back(pointerEvent(InputEventType::FingerDown, kMouseFingerId, x, y));
    } else if (phase == Phase::Move && held_.mouse) {
        out.push_back(pointerEvent(InputEventType::FingerMove, kMouseFingerId, x, y));
    } else if ((phase == Phase::Up || phase == Phase::Cancel) && held_.mouse) {
        held_.mouse = false;
        out.push_back(pointerEvent(
            phase == Phase::Up ? InputEventType::FingerUp : InputEventType::FingerCancel,
            kMouseFingerId, x, y));
    }
}

void WebInputTranslator::key(bool down, std::string_view code, std::string_view key, bool repeat,
                             bool modifier, bool textInput, std::vector<InputEvent>& out) {
    InputEvent ev;
    ev.type = down ? InputEventType::KeyDown : InputEventType::KeyUp;
    ev.key = keyFromDomCode(code);
    ev.repeat = repeat;
    // The key event goes out before any text, so a receiver sees the press ahead of the character
    // it typed.
    out.push_back(ev);
    if (down && textInput && !modifier && isPrintable(key)) {
        InputEvent text;
        text.type = InputEventType::TextInput;
        text.text = std::string(key);
        out.push_back(text);
    }
}

void WebInputTranslator::setFocused(bool focused, bool visible, std::vector<InputEvent>& out) {
    const bool active = focused && visible;
    // Blur and hiding often come as a pair; only a change in the combined state is reported, so
    // the second adds no further FocusLost.
    if (active == active_) return;
    active_ = active;
    if (!active) held_.cancelAll(out);
    InputEvent ev;
    ev.type = active ? InputEventType::FocusGained : InputEventType::FocusLost;
    out.push_back(ev);
}

void WebInputTranslator::resized(int canvasWidth, int canvasHeight, std::vector<InputEvent>& out) {
    InputEvent ev;
    ev.type = InputEventType::WindowResized;
    ev.width = canvasWidth;
    ev.height = canvasHeight;
    out.push_back(ev);
}

}  // namespace sb::platform::web
