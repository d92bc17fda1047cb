#pragma once

#include <cstdint>
#include <string>

namespace sb::platform {

enum class InputEventType : uint8_t {
    FingerDown,
    FingerMove,
    FingerUp,
    FingerCancel,  // the finger's gesture ended without a lift (window lost focus)
    KeyDown,
    KeyUp,
    TextInput,  // typed characters for the console, UTF-8 in text
    GamepadAxis,
    GamepadButtonDown,
    GamepadButtonUp,
    GamepadAdded,
    GamepadRemoved,
    FocusLost,
    FocusGained,
    WindowResized,  // width and height hold the new drawable size in pixels
    WindowExposed,  // the window's contents were lost and must be drawn again
    Quit,
};

enum class Key : uint8_t {
    W,
    A,
    S,
    D,
    Up,
    Down,
    Left,
    Right,
    Space,
    LShift,
    RShift,
    Enter,
    Escape,
    F3,
    F11,
    Backquote,
    Backspace,  // the console's line editing
    Other,
};

enum class GamepadAxis : uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };

enum class GamepadButton : uint8_t {
    South,
    East,
    West,
    North,
    LeftShoulder,
    RightShoulder,
    Start,
    Other,
};

inline constexpr int64_t kMouseFingerId = -1;  // the left mouse button acts as this finger

struct InputEvent {
    InputEventType type = InputEventType::Quit;
    // Fingers. Positions are drawable pixels, origin bottom-left, y up: the screen
    // interface's own space.
    int64_t fingerId = 0;
    float x = 0, y = 0;
    // Keys.
    Key key = Key::Other;
    bool repeat = false;  // a held key's auto-repeat
    std::string text;     // TextInput
    // Gamepads. Sticks are -1..1 with y up positive; triggers 0..1.
    int gamepadId = -1;
    GamepadAxis axis = GamepadAxis::LeftX;
    float value = 0;
    GamepadButton button = GamepadButton::Other;
    // WindowResized.
    int width = 0, height = 0;
};

const char* inputEventTypeName(InputEventType type);

}  // namespace sb::platform
