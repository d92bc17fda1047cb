#pragma once
#include <cstdint>

namespace sb {

// The clocks of the running game.
struct Time {
    float deltaTime = 0.0f;      // seconds of game time this frame
    double time = 0.0;           // seconds of game time since the scene loaded
    double realTime = 0.0;       // seconds of real time since the engine started (interface fades)
    float realDeltaTime = 0.0f;  // seconds of real time this frame
    float fixedDeltaTime = 0.02f;  // seconds per physics step
    uint64_t frameCount = 0;       // frames since the engine started
    bool inPhysicsStep = false;
};

// Comparisons of game time allow this much rounding (seconds), so a wait of 1 s
// ends in the frame that sums sixty steps of 1/60 s.
inline constexpr double kTimeEpsilon = 1e-6;

}  // namespace sb
