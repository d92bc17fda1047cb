#include "engine/world/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/world/CameraList.h"

namespace sb {

// The world is left-handed (+z forward), and so is camera space here: the camera
// looks along its +z. perspectiveLH_NO maps that onto OpenGL's clip space
// (depth -1..1), so no axis needs flipping.
glm::mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), t.position()) *
                              glm::mat4_cast(glm::normalize(t.rotation()));
    return glm::inverse(cameraToWorld);
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
    if (!(aspect > 0.0f)) aspect = 1.0f;
    // The fields' ranges keep the angle and the planes positive; planes set equal would still
    // divide by their distance, so the far one stays a little beyond the near one.
    const float farPlane = std::max(farClip, nearClip * (1.0f + 1e-4f) + 1e-4f);
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClip, farPlane);
}

static float screenAspect(const EngineConfig& c) {
    return c.screenHeight > 0 ? static_cast<float>(c.screenWidth) / c.screenHeight : 1.0f;
}

void Camera::screenPointToRay(const glm::vec2& screen, glm::vec3& origin,
                              glm::vec3& direction) const {
    const EngineConfig& c = engine().config();
    const float w = static_cast<float>(std::max(c.screenWidth, 1));
    const float h = static_cast<float>(std::max(c.screenHeight, 1));
    const glm::vec2 ndc(2.0f * screen.x / w - 1.0f, 2.0f * screen.y / h - 1.0f);
    const glm::mat4 inv = glm::inverse(projectionMatrix(screenAspect(c)) * viewMatrix());
    glm::vec4 nearPoint = inv * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inv * glm::vec4(ndc, 1.0f, 1.0f);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    origin = glm::vec3(nearPoint);
    direction = glm::normalize(glm::vec3(farPoint - nearPoint));
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world) const {
    const EngineConfig& c = engine().config();
    const glm::vec4 view = viewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = projectionMatrix(screenAspect(c)) * view;
    // On the camera plane the point has no screen position; keep it finite.
    const float w = std::abs(clip.w) < 1e-6f ? (clip.w < 0.0f ? -1e-6f : 1e-6f) : clip.w;
    const glm::vec2 ndc(clip.x / w, clip.y / w);
    return {(ndc.x + 1.0f) * 0.5f * c.screenWidth, (ndc.y + 1.0f) * 0.5f * c.screenHeight, view.z};
}

void Camera::onCreate() {
    if (auto* list = scene().service<CameraList>()) list->add(*this);
}

void Camera::onDestroy() {
    if (auto* list = scene().service<CameraList>()) list->remove(*this);
}

Camera* Camera::main(Scene& scene) {
    // One active camera among the created ones is the answer a walk would give: a camera not
    // yet created sits on an object still entering the scene, met only from code that runs
    // while that batch is created (no one asks for the main camera there).
    if (auto* list = scene.service<CameraList>())
        if (Camera* only = list->onlyActive()) return only;
    for (const auto& object : scene.objects()) {
        if (!object->activeInHierarchy() || object->isBeingRemoved()) continue;
        for (const auto& c : object->components()) {
            if (&c->type() == &Camera::staticType() && c->enabled())
                return static_cast<Camera*>(c.get());
        }
    }
    return nullptr;
}

void Camera::describe(TypeBuilder<Camera>& t) {
    // The projection divides by the tangent of half the angle (a tiny angle's underflows to 0)
    // and by the planes' distances, in degrees and world units.
    t.field("fieldOfView", &Camera::fieldOfView, between(1, 179))
        .field("nearClip", &Camera::nearClip, above(0))
        .field("farClip", &Camera::farClip, above(0))
        .field("clearColor", &Camera::clearColor);
}

}  // namespace sb
