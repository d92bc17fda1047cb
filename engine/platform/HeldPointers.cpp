/*
 * Builds finger events and turns whatever is still held into cancels, at position 0, 0; a second
 * cancelAll() in a row appends nothing, because the first one forgets what was held.
 */
#include "engine/platform/HeldPointers.h"

namespace sb::platform {

InputEvent pointerEvent(InputEventType type, int64_t fingerId, float x, float y) {
    InputEvent ev;
    ev.type = type;
    ev.fingerId = fingerId;
    ev.x = x;
    ev.y = y;
    return ev;
}

void HeldPointers::cancelAll(std::vector<InputEvent>& out) {
    for (int64_t id : fingers) out.push_back(pointerEvent(InputEventType::FingerCancel, id, 0, 0));
    fingers.clear();
    if (mouse) out.push_back(pointerEvent(InputEventType::FingerCancel, kMouseFingerId, 0, 0));
    mouse = false;
}

}  // namespace sb::platform
