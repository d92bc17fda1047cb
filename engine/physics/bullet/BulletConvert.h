/*
 * Converts vectors, quaternions and poses between glm and Bullet, component by component.
 */
#pragma once

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace sb::physics {

inline btVector3 toBt(glm::vec3 v) {
    return {v.x, v.y, v.z};
}
// Bullet's constructor takes w last and glm's takes it first, hence the different order in toGlm.
inline btQuaternion toBt(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::vec3 toGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline glm::quat toGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

// glm::normalize turns a zero-length rotation into the identity.
inline btTransform makeTransform(glm::vec3 position, glm::quat rotation) {
    return btTransform(toBt(glm::normalize(rotation)), toBt(position));
}

}  // namespace sb::physics
