#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "engine/platform/InputEvent.h"

namespace sb::platform {

// A finger event at drawable pixels (origin bottom-left), as every backend reports them.
InputEvent pointerEvent(InputEventType type, int64_t fingerId, float x, float y);

// What a window backend has reported down and not yet lifted: the touch fingers by id, and
// the left mouse button (finger kMouseFingerId). Backends pass moves and lifts on only for
// these, and a lost focus cancels each one, since its own lift may never arrive.
struct HeldPointers {
    std::set<int64_t> fingers;
    bool mouse = false;

    // Appends a FingerCancel for every held finger and the mouse, and forgets them.
    void cancelAll(std::vector<InputEvent>& out);
};

}  // namespace sb::platform
