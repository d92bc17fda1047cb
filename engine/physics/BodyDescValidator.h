#pragma once

#include <string>

#include "engine/physics/BodyDesc.h"

namespace sb::physics {

// Returns an empty string for a usable description, otherwise one line naming the body, the
// field and the bad value, e.g. "body 'Enemy1': colliders[0].radius must be > 0 (got -1)".
std::string validateBodyDesc(const BodyDesc& desc);

}  // namespace sb::physics
