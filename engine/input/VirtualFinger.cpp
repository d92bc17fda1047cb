/*
 * Turns press, move and lift requests into touch events, keeping track of whether the finger is
 * down. press() takes a snapshot of the control's centre, radius and object, and later moves and
 * the lift work from it, so a control that moves meanwhile does not shift the finger.
 */
#include "engine/input/VirtualFinger.h"

namespace sb::input {

bool VirtualFinger::press(const ElementLocator& locate, std::vector<TouchEvent>& out) {
    ControlElement found;
    if (!locate || !locate(element, found)) return false;
    down = true;
    centre = found.centre;
    radius = found.radius;
    position = found.centre;
    target = found.object;
    out.push_back({TouchEvent::Kind::Down, id, position, target});
    return true;
}

void VirtualFinger::lift(std::vector<TouchEvent>& out, TouchEvent::Kind kind) {
    if (!down) return;
    out.push_back({kind, id, position, target});
    down = false;
    target = {};
}

void VirtualFinger::moveTo(const glm::vec2& offset, std::vector<TouchEvent>& out) {
    if (!down) return;
    const glm::vec2 wanted = centre + offset * radius;
    if (wanted == position) return;
    position = wanted;
    out.push_back({TouchEvent::Kind::Move, id, position, target});
}

void VirtualFinger::hold(bool wanted, const ElementLocator& locate, std::vector<TouchEvent>& out) {
    // A press that finds no control leaves the finger up, so the next call tries again.
    if (wanted && !down)
        press(locate, out);
    else if (!wanted)
        lift(out);
}

bool VirtualFinger::tap(const ElementLocator& locate, std::vector<TouchEvent>& out) {
    if (!press(locate, out)) return false;
    lift(out);
    return true;
}

}  // namespace sb::input
