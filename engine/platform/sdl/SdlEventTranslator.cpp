/*
 * Turns SDL events, one per call, into engine input events appended to the caller's list. Touches
 * and the left mouse button both become pointer events in drawable pixels measured from the
 * bottom-left, the mouse under a finger id of its own. The held pointers are remembered between
 * calls, so a move or lift passes only after its press, and events have to arrive in the order SDL
 * delivered them. Key, text and gamepad events use no such memory, while a lost focus cancels
 * whatever is still held.
 */
#include "engine/platform/sdl/SdlEventTranslator.h"

#include <algorithm>

namespace sb::platform::sdl {

// Matches SDL keycodes, which follow the keyboard layout, so Key::W is the key that types w rather
// than a fixed position on the board. A key outside the list still yields a value, Key::Other, so
// its press is reported and not dropped.
Key keyFromSdl(SDL_Keycode key) {
    switch (key) {
        case SDLK_w:
            return Key::W;
        case SDLK_a:
            return Key::A;
        case SDLK_s:
            return Key::S;
        case SDLK_d:
            return Key::D;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_LSHIFT:
            return Key::LShift;
        case SDLK_RSHIFT:
            return Key::RShift;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_F3:
            return Key::F3;
        case SDLK_F11:
            return Key::F11;
        case SDLK_BACKQUOTE:
            return Key::Backquote;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        default:
            return Key::Other;
    }
}

// Face buttons are named by position instead of by letter: SDL's A is the bottom button of the
// diamond, hence South.
GamepadButton buttonFromSdl(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return GamepadButton::South;
        case SDL_CONTROLLER_BUTTON_B:
            return GamepadButton::East;
        case SDL_CONTROLLER_BUTTON_X:
            return GamepadButton::West;
        case SDL_CONTROLLER_BUTTON_Y:
            return GamepadButton::North;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return GamepadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return GamepadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_START:
            return GamepadButton::Start;
        default:
            return GamepadButton::Other;
    }
}

namespace {

// SDL's mouse coordinates are window points from the top-left.
void mouseToPixels(int mx, int my, const SdlEventTranslator::Metrics& m, float& x, float& y) {
    // Pixels per window point, for example 2 when a window 800 points wide has a 1600-pixel
    // drawable. The divisor is at least 1, so a window size of zero cannot cause a division by
    // zero.
    const float sx =
        static_cast<float>(m.drawableWidth) / static_cast<float>(std::max(1, m.windowWidth));
    const float sy =
        static_cast<float>(m.drawableHeight) / static_cast<float>(std::max(1, m.windowHeight));
    x = static_cast<float>(mx) * sx;
    // The flip comes before the scaling because windowHeight and my are both in points. With an
    // 800x600 window and a 1600x1200 drawable, mouse (100, 50) gives x = 200 and y = (600 - 50) *
    // 2 = 1100.
    y = static_cast<float>(m.windowHeight - my) * sy;
}

}  // namespace

void SdlEventTranslator::translate(const SDL_Event& e, const Metrics& m,
                                   std::vector<InputEvent>& out) {
    switch (e.type) {
        case SDL_QUIT: {
            InputEvent ev;
            ev.type = InputEventType::Quit;
            out.push_back(ev);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Mouse clicks turned into touches: the mouse path already reports them.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            const int64_t id = e.tfinger.fingerId;
            // Normalised 0..1 from the top-left to pixels from the bottom-left.
            const float x = e.tfinger.x * static_cast<float>(m.drawableWidth);
            // A finger a quarter of the way down (y = 0.25) on a drawable 1080 pixels high lands
            // at 0.75 * 1080 = 810.
            const float y = (1.0f - e.tfinger.y) * static_cast<float>(m.drawableHeight);
            if (e.type == SDL_FINGERDOWN) {
                held_.fingers.insert(id);
                out.push_back(pointerEvent(InputEventType::FingerDown, id, x, y));
            } else if (e.type == SDL_FINGERMOTION) {
                // A finger missing from the set has no gesture to continue, so its motion is
                // dropped until a new press adds it.
                if (held_.fingers.count(id))
                    out.push_back(pointerEvent(InputEventType::FingerMove, id, x, y));
            } else if (held_.fingers.erase(id)) {
                out.push_back(pointerEvent(InputEventType::FingerUp, id, x, y));
            }
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL can repeat a touch as a mouse event; the finger cases above already handle the
            // touch, so passing both would report one press twice. Buttons other than the left one
            // never start a gesture.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            float x, y;
            mouseToPixels(e.button.x, e.button.y, m, x, y);
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                held_.mouse = true;
                out.push_back(pointerEvent(InputEventType::FingerDown, kMouseFingerId, x, y));
            } else if (held_.mouse) {
                // Clearing the flag ends the drag: later motion is ignored, and a second release
                // without a press produces nothing.
                held_.mouse = false;
                out.push_back(pointerEvent(InputEventType::FingerUp, kMouseFingerId, x, y));
            }
            break;
        }
        case SDL_MOUSEMOTION: {
            // Movement with no button held is plain hovering, which has no counterpart for a
            // finger, so it is not reported.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !held_.mouse) break;
            float x, y;
            mouseToPixels(e.motion.x, e.motion.y, m, x, y);
            out.push_back(pointerEvent(InputEventType::FingerMove, kMouseFingerId, x, y));
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            InputEvent ev;
            ev.type = e.type == SDL_KEYDOWN ? InputEventType::KeyDown : InputEventType::KeyUp;
            ev.key = keyFromSdl(e.key.keysym.sym);
            // SDL sends further key-down events while a key stays held; the flag lets a receiver
            // tell them from the first press.
            ev.repeat = e.key.repeat != 0;
            out.push_back(ev);
            break;
        }
        case SDL_TEXTINPUT: {
            InputEvent ev;
            ev.type = InputEventType::TextInput;
            ev.text = e.text.text;
            out.push_back(ev);
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            InputEvent ev;
            ev.type = InputEventType::GamepadAxis;
            // This is the joystick instance id, the same id SdlWindow puts in its GamepadAdded and
            // GamepadRemoved events, so receivers can match them up.
            ev.gamepadId = e.caxis.which;
            const float v = static_cast<float>(e.caxis.value);
            switch (e.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX:
                    ev.axis = GamepadAxis::LeftX;
                    ev.value = v / 32767.0f;
                    break;
                case SDL_CONTROLLER_AXIS_LEFTY:
                    ev.axis = GamepadAxis::LeftY;
                    // SDL's stick Y grows downwards; negating it makes up positive, in line with
                    // the bottom-left origin used for pointers.
                    ev.value = -v / 32767.0f;
                    break;
                case SDL_CONTROLLER_AXIS_RIGHTX:
                    ev.axis = GamepadAxis::RightX;
                    ev.value = v / 32767.0f;
                    break;
                case SDL_CONTROLLER_AXIS_RIGHTY:
                    ev.axis = GamepadAxis::RightY;
                    ev.value = -v / 32767.0f;
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
                    ev.axis = GamepadAxis::LeftTrigger;
                    ev.value = v / 32767.0f;
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
                    ev.axis = GamepadAxis::RightTrigger;
                    ev.value = v / 32767.0f;
                    break;
                default:
                    // A break here would leave only the inner switch and go on to push an event
                    // whose axis was never chosen.
                    return;
            }
            // The raw range is lopsided: -32768 / 32767 is about -1.00003, and the negated Y axes
            // can pass +1 by the same amount. Clamping keeps the result within -1..1.
            ev.value = std::clamp(ev.value, -1.0f, 1.0f);
            out.push_back(ev);
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            InputEvent ev;
            ev.type = e.type == SDL_CONTROLLERBUTTONDOWN ? InputEventType::GamepadButtonDown
                                                         : InputEventType::GamepadButtonUp;
            ev.gamepadId = e.cbutton.which;
            ev.button = buttonFromSdl(e.cbutton.button);
            out.push_back(ev);
            break;
        }
        case SDL_WINDOWEVENT: {
            InputEvent ev;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Runs before FocusLost is pushed, so receivers see the gestures end first and the
                // focus go afterwards.
                held_.cancelAll(out);
                ev.type = InputEventType::FocusLost;
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                ev.type = InputEventType::FocusGained;
            } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
                ev.type = InputEventType::WindowExposed;
            } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                ev.type = InputEventType::WindowResized;
                // The size comes from the metrics because the SDL event carries window points,
                // while the engine is told the drawable size in pixels.
                ev.width = m.drawableWidth;
                ev.height = m.drawableHeight;
            } else {
                // Leaves the outer switch, so other window events do not push the untyped event
                // made above.
                break;
            }
            out.push_back(ev);
            break;
        }
        default:
            break;
    }
}

}  // namespace sb::platform::sdl
