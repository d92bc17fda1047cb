#pragma once

#include <cstdint>

namespace sb::physics {

// Handle to a body of a PhysicsWorld. The generation changes every time a slot is reused, so an
// id kept after its body was removed is recognised as stale instead of reaching the new body.
struct BodyId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 never names a live body

    [[nodiscard]] bool isNull() const { return generation == 0; }
    friend bool operator==(const BodyId&, const BodyId&) = default;
};

// Handle to a joint, with the same stale-id rule as BodyId.
struct JointId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    [[nodiscard]] bool isNull() const { return generation == 0; }
    friend bool operator==(const JointId&, const JointId&) = default;
};

}  // namespace sb::physics
