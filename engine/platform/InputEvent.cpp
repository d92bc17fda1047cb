/*
 * Maps each event type to its enumerator's spelling, as a string literal that lives for the whole
 * program and that the caller must not free.
 */
#include "engine/platform/InputEvent.h"

namespace sb::platform {

const char* inputEventTypeName(InputEventType type) {
    // There is no default label, so a compiler that checks enum switches can warn when a new
    // InputEventType has no case here.
    switch (type) {
        case InputEventType::FingerDown:
            return "FingerDown";
        case InputEventType::FingerMove:
            return "FingerMove";
        case InputEventType::FingerUp:
            return "FingerUp";
        case InputEventType::FingerCancel:
            return "FingerCancel";
        case InputEventType::KeyDown:
            return "KeyDown";
        case InputEventType::KeyUp:
            return "KeyUp";
        case InputEventType::TextInput:
            return "TextInput";
        case InputEventType::GamepadAxis:
            return "GamepadAxis";
        case InputEventType::GamepadButtonDown:
            return "GamepadButtonDown";
        case InputEventType::GamepadButtonUp:
            return "GamepadButtonUp";
        case InputEventType::GamepadAdded:
            return "GamepadAdded";
        case InputEventType::GamepadRemoved:
            return "GamepadRemoved";
        case InputEventType::FocusLost:
            return "FocusLost";
        case InputEventType::FocusGained:
            return "FocusGained";
        case InputEventType::WindowResized:
            return "WindowResized";
        case InputEventType::WindowExposed:
            return "WindowExposed";
        case InputEventType::Quit:
            return "Quit";
    }
    // Reached only by a value outside the enumerators, such as one cast from a raw number; thus
    // the result is never null.
    return "Unknown";
}

}  // namespace sb::platform
