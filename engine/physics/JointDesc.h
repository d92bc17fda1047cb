#pragma once

#include <glm/vec3.hpp>

namespace sb::physics {

// A ball-and-socket joint with a cone limit on swing and a limit on twist, the kind that holds a
// hair or tail bone to its parent. The frame is taken in world space when the joint is made, so
// the bodies must already stand in their rest pose.
struct JointDesc {
    glm::vec3 anchor{0.0f};                 // world position of the pivot, metres
    glm::vec3 twistAxis{1.0f, 0.0f, 0.0f};  // world direction the child twists about
    glm::vec3 swingAxis{0.0f, 1.0f, 0.0f};  // world direction for swingSpan1; made orthogonal
    float swingSpan1 = 45.0f;               // degrees, swing about swingAxis
    float swingSpan2 = 45.0f;               // degrees, swing about twistAxis x swingAxis
    float twistSpan = 30.0f;                // degrees each way
    float softness = 1.0f;                  // 0..1; below 1 the limit gives way before the span
    bool collideConnected = false;          // false: the two joined bodies never touch each other
    int solverIterations = 30;              // joint rows only; keeps chains from gapping at 50 Hz
};

}  // namespace sb::physics
