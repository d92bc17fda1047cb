/*
 * Merges two paths into one list of touch events. Real finger events are forwarded as soon as
 * handle() sees them, while keys, pad buttons and axes mostly set flags that the next update()
 * turns into presses, drags and lifts of four virtual fingers. update() compares the wanted state
 * with what each finger is already doing, so it can run every frame without repeating a press.
 * Enter and Start skip that path and send a whole click at once.
 */
#include "engine/input/ControlMapper.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace sb::input {

using platform::GamepadAxis;
using platform::GamepadButton;
using platform::InputEvent;
using platform::InputEventType;
using platform::Key;

glm::vec2 ControlMapper::StickKeys::direction() const {
    // Opposite keys cancel to 0, and any key direction that remains wins over the gamepad stick.
    // Normalising keeps diagonals at full travel: W and D give (1, 1), which becomes about (0.71,
    // 0.71).
    glm::vec2 keys{(right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f),
                   (up ? 1.0f : 0.0f) - (down ? 1.0f : 0.0f)};
    if (keys != glm::vec2(0.0f)) return glm::normalize(keys);
    const float length = glm::length(axis);
    if (length < kStickDeadZone) return glm::vec2(0.0f);
    // Past the dead zone the deflection is passed on unscaled, so 0.2 stays 0.2 and does not
    // restart from 0. A stick that reports (1, 1) has length 1.41 and is cut back to 1, which
    // keeps the finger within the control's radius.
    return length > 1.0f ? axis / length : axis;
}

bool ControlMapper::fingerHeld(FingerId fingerId) const {
    for (const VirtualFinger* f : {&moveFinger_, &cameraFinger_, &attackFinger_, &shieldFinger_})
        if (f->id == fingerId) return f->down;
    return false;
}

void ControlMapper::setKey(Key key, bool down) {
    switch (key) {
        case Key::W:
            move_.up = down;
            break;
        case Key::S:
            move_.down = down;
            break;
        case Key::A:
            move_.left = down;
            break;
        case Key::D:
            move_.right = down;
            break;
        case Key::Up:
            camera_.up = down;
            break;
        case Key::Down:
            camera_.down = down;
            break;
        case Key::Left:
            camera_.left = down;
            break;
        case Key::Right:
            camera_.right = down;
            break;
        case Key::Space:
            attackKey_ = down;
            break;
        case Key::LShift:
            shieldLeft_ = down;
            break;
        case Key::RShift:
            shieldRight_ = down;
            break;
        default:
            break;
    }
}

void ControlMapper::handle(const InputEvent& e, std::vector<TouchEvent>& out) {
    auto realFinger = [&](TouchEvent::Kind kind) {
        auto it = std::find_if(realFingers_.begin(), realFingers_.end(),
                               [&](const auto& p) { return p.first == e.fingerId; });
        glm::vec2 position{e.x, e.y};
        // A cancel uses the last stored position instead of the event's own; an untracked finger
        // has none, so the event's is kept.
        if (kind == TouchEvent::Kind::Cancel && it != realFingers_.end()) position = it->second;
        if (kind == TouchEvent::Kind::Down || kind == TouchEvent::Kind::Move) {
            if (it == realFingers_.end())
                realFingers_.emplace_back(e.fingerId, position);
            else
                it->second = position;
        } else if (it != realFingers_.end()) {
            realFingers_.erase(it);
        }
        out.push_back({kind, e.fingerId, position, {}});
    };
    switch (e.type) {
        case InputEventType::FingerDown:
            realFinger(TouchEvent::Kind::Down);
            break;
        case InputEventType::FingerMove:
            realFinger(TouchEvent::Kind::Move);
            break;
        case InputEventType::FingerUp:
            realFinger(TouchEvent::Kind::Up);
            break;
        case InputEventType::FingerCancel:
            realFinger(TouchEvent::Kind::Cancel);
            break;
        case InputEventType::KeyDown:
            // A held Enter sends repeats, and without this check each would click again. The other
            // keys need no check, as setting a flag twice changes nothing.
            if (e.key == Key::Enter && !e.repeat) click(out);
            setKey(e.key, true);
            break;
        case InputEventType::KeyUp:
            setKey(e.key, false);
            break;
        case InputEventType::GamepadAxis:
            switch (e.axis) {
                case GamepadAxis::LeftX:
                    move_.axis.x = e.value;
                    break;
                case GamepadAxis::LeftY:
                    move_.axis.y = e.value;
                    break;
                case GamepadAxis::RightX:
                    camera_.axis.x = e.value;
                    break;
                case GamepadAxis::RightY:
                    camera_.axis.y = e.value;
                    break;
                case GamepadAxis::RightTrigger:
                    attackTrigger_ = e.value > kTriggerThreshold;
                    break;
                case GamepadAxis::LeftTrigger:
                    break;
            }
            break;
        case InputEventType::GamepadButtonDown:
        case InputEventType::GamepadButtonUp: {
            const bool down = e.type == InputEventType::GamepadButtonDown;
            // South and West keep separate flags, as the two Shift keys do, so letting go of one
            // leaves the shield up while another is held.
            if (e.button == GamepadButton::South) shieldSouth_ = down;
            if (e.button == GamepadButton::West) shieldWest_ = down;
            if (e.button == GamepadButton::Start && down) click(out);
            break;
        }
        case InputEventType::GamepadRemoved:
            // Zeroed so that the last stick and button values do not keep fingers down; the next
            // update() lifts those that no key still holds.
            move_.axis = camera_.axis = glm::vec2(0.0f);
            attackTrigger_ = shieldSouth_ = shieldWest_ = false;
            break;
        default:
            break;
    }
}

void ControlMapper::driveStick(VirtualFinger& f, const glm::vec2& direction,
                               std::vector<TouchEvent>& out) {
    if (direction == glm::vec2(0.0f)) {
        f.lift(out);
        return;
    }
    // A press lands on the centre and the drag follows in the same call, so the game gets Down and
    // then Move. If the control is absent the finger stays up, and the next update() tries again.
    if (!f.down && !f.press(locate_, out)) return;
    f.moveTo(direction, out);
}

void ControlMapper::update(std::vector<TouchEvent>& out) {
    driveStick(moveFinger_, move_.direction(), out);
    driveStick(cameraFinger_, camera_.direction(), out);
    attackFinger_.hold(attackKey_ || attackTrigger_, locate_, out);
    shieldFinger_.hold(shieldLeft_ || shieldRight_ || shieldSouth_ || shieldWest_, locate_, out);
}

void ControlMapper::click(std::vector<TouchEvent>& out) {
    for (const char* name : {"TitleButton", "RestartButton"}) {
        ControlElement element;
        if (!locate_ || !locate_(name, element)) continue;
        out.push_back({TouchEvent::Kind::Down, kClickFinger, element.centre, element.object});
        out.push_back({TouchEvent::Kind::Up, kClickFinger, element.centre, element.object});
        // The first button found takes the click, so with both present RestartButton gets nothing.
        return;
    }
}

bool ControlMapper::canClick() const {
    ControlElement element;
    for (const char* name : {"TitleButton", "RestartButton"})
        if (locate_ && locate_(name, element)) return true;
    return false;
}

void ControlMapper::releaseAll(std::vector<TouchEvent>& out) {
    for (VirtualFinger* f : {&moveFinger_, &cameraFinger_, &attackFinger_, &shieldFinger_})
        f->lift(out, TouchEvent::Kind::Cancel);
    // If the wanted state were kept, the next update() would press the fingers just cancelled.
    move_ = {};
    camera_ = {};
    attackKey_ = attackTrigger_ = false;
    shieldLeft_ = shieldRight_ = shieldSouth_ = shieldWest_ = false;
    realFingers_.clear();
}

}  // namespace sb::input
