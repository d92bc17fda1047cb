/*
 * Builds the view and projection matrices of a camera, either from a position and rotation or from
 * an eye and a target, and reads the position back out of the view.
 */
#include "engine/render/RenderFrame.h"

#include <glm/gtc/matrix_transform.hpp>

namespace sb::render {

void Camera::setPose(const glm::vec3& position, const glm::quat& rotation, float fovYDegrees,
                     float aspect, float nearPlane, float farPlane) {
    const glm::mat4 world = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
    view = glm::inverse(world);
    projection = glm::perspective(glm::radians(fovYDegrees), aspect, nearPlane, farPlane);
}

void Camera::lookAt(const glm::vec3& eye, const glm::vec3& target, float fovYDegrees, float aspect,
                    float nearPlane, float farPlane) {
    // The aim must not be vertical: its cross product with +Y gives the sideways axis.
    view = glm::lookAt(eye, target, glm::vec3(0, 1, 0));
    projection = glm::perspective(glm::radians(fovYDegrees), aspect, nearPlane, farPlane);
}

glm::vec3 Camera::position() const {
    return glm::vec3(glm::inverse(view)[3]);
}

}  // namespace sb::render
