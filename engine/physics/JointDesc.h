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
    // Joint rows only. The character's hair and tail, swung to and fro and turned, keep their
    // bones within 7 mm of their length at 10 (under 1 mm at 30, where an idle frame cost
    // 40 % more): too little to see on a 10 cm bone.
    int solverIterations = 10;
};

}  // namespace sb::physics
