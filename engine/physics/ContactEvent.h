#pragma once

#include <cstdint>

#include "engine/physics/BodyId.h"

namespace sb::physics {

// One side of a contact: which body, the caller's key on it, and which of its colliders.
struct ContactSide {
    BodyId body;
    std::uint64_t userData = 0;
    int colliderIndex = 0;   // index into the BodyDesc's collider list
    bool isTrigger = false;  // that collider is a trigger
};

// Two colliders that started touching during the last step. `a` is the side whose body was
// created first (for two colliders of one body, the lower collider index).
struct ContactEvent {
    ContactSide a;
    ContactSide b;
};

}  // namespace sb::physics
