#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/physics/ColliderDesc.h"

namespace sb::physics {

// Everything needed to create a rigid body. Mirrors what a Rigidbody component plus its
// Collider components store in a scene.
struct BodyDesc {
    std::string name;          // shown in error messages, e.g. the scene object path
    glm::vec3 position{0.0f};  // world position of the body origin, metres
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};  // world scale of the object, baked into the shapes once

    float mass = 1.0f;         // kg; 0 makes a static body
    bool isKinematic = false;  // moved by code only (setTransform), pushes dynamic bodies
    bool useGravity = true;
    float drag = 0.0f;             // linear drag, 1/s: v *= 1 / (1 + drag * dt) per step
    float angularDrag = 0.05f;     // same rule for the angular velocity
    bool freezeRotationX = false;  // locks rotation about the world axis
    bool freezeRotationY = false;
    bool freezeRotationZ = false;
    bool freezePositionX = false;  // physics never moves it along the world axis (code still can)
    bool freezePositionY = false;
    bool freezePositionZ = false;
    float friction = 0.6f;
    float restitution = 0.0f;    // 0 = no bounce, 1 = keeps all its speed
    bool neverSleep = false;     // keep simulating even when it comes to rest
    float maxSpeed = 0.0f;       // m/s a dynamic body never exceeds; 0 = no limit
    std::uint64_t userData = 0;  // the caller's key back to its own object

    std::vector<ColliderDesc> colliders;
};

}  // namespace sb::physics
