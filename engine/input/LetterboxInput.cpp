/*
 * Filters finger events and shifts them into viewport pixels. map() decides a gesture's fate at
 * its down event: one that starts in a bar has its id put in a list, and later events with that id
 * are dropped until its lift or cancel takes it out again.
 */
#include "engine/input/LetterboxInput.h"

#include <algorithm>

namespace sb::input {

using platform::InputEvent;
using platform::InputEventType;

bool LetterboxInput::ignored(int64_t fingerId) const {
    return std::find(ignored_.begin(), ignored_.end(), fingerId) != ignored_.end();
}

void LetterboxInput::forget(int64_t fingerId) {
    ignored_.erase(std::remove(ignored_.begin(), ignored_.end(), fingerId), ignored_.end());
}

bool LetterboxInput::map(InputEvent& e) {
    switch (e.type) {
        case InputEventType::FingerDown:
        case InputEventType::FingerMove:
        case InputEventType::FingerUp:
        case InputEventType::FingerCancel:
            break;
        default:
            return true;
    }
    glm::vec2 mapped;
    const bool inside = toViewport(viewport_, {e.x, e.y}, mapped);
    if (e.type == InputEventType::FingerDown) {
        // A finger id can come back without a lift we saw (focus changes): the new
        // gesture decides afresh.
        forget(e.fingerId);
        if (!inside) {
            ignored_.push_back(e.fingerId);
            return false;
        }
    } else if (ignored(e.fingerId)) {
        // The lift is dropped too, but it frees the id, so the list does not keep finished
        // gestures.
        if (e.type == InputEventType::FingerUp || e.type == InputEventType::FingerCancel)
            forget(e.fingerId);
        return false;
    }
    const glm::vec2 p = inside ? mapped : clampToViewport(viewport_, mapped);
    e.x = p.x;
    e.y = p.y;
    return true;
}

}  // namespace sb::input
