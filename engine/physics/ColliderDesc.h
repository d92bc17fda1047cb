#pragma once

#include <glm/vec3.hpp>

namespace sb::physics {

enum class ColliderShape { Box, Capsule, Sphere };

enum class Axis { X, Y, Z };

// One collision shape of a body, in the body's local frame (before the body's world scale).
struct ColliderDesc {
    ColliderShape shape = ColliderShape::Box;
    glm::vec3 center{0.0f};       // offset from the body origin, metres
    glm::vec3 halfExtents{0.5f};  // Box: half the size on each axis, metres
    float radius = 0.5f;          // Capsule and Sphere, metres
    float height = 2.0f;          // Capsule: total height tip to tip, metres
    Axis axis = Axis::Y;          // Capsule: the axis its height runs along
    bool isTrigger = false;       // see the trigger rule in PhysicsWorld.h

    static ColliderDesc box(glm::vec3 size, glm::vec3 center = glm::vec3(0.0f)) {
        ColliderDesc c;
        c.shape = ColliderShape::Box;
        c.halfExtents = size * 0.5f;
        c.center = center;
        return c;
    }
    static ColliderDesc sphere(float radius, glm::vec3 center = glm::vec3(0.0f)) {
        ColliderDesc c;
        c.shape = ColliderShape::Sphere;
        c.radius = radius;
        c.center = center;
        return c;
    }
    static ColliderDesc capsule(float radius, float height, Axis axis = Axis::Y,
                                glm::vec3 center = glm::vec3(0.0f)) {
        ColliderDesc c;
        c.shape = ColliderShape::Capsule;
        c.radius = radius;
        c.height = height;
        c.axis = axis;
        c.center = center;
        return c;
    }
};

}  // namespace sb::physics
