#include "game/player/CameraOcclusionFade.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/stages/StageNames.h"

namespace game {

void CameraOcclusionFade::describe(sb::TypeBuilder<CameraOcclusionFade>& t) {
    t.field("target", &CameraOcclusionFade::target)
        .field("height", &CameraOcclusionFade::height)
        .field("margin", &CameraOcclusionFade::margin)
        .field("nearDistance", &CameraOcclusionFade::nearDistance)
        .field("fadedAlpha", &CameraOcclusionFade::fadedAlpha)
        .field("fadeTime", &CameraOcclusionFade::fadeTime);
}

namespace {

void collectLooks(sb::GameObject& object, std::vector<sb::Ref<sb::MeshRenderer>>& out) {
    if (auto* look = object.getComponent<sb::MeshRenderer>()) out.emplace_back(look);
    for (sb::Transform* child : object.transform().children())
        collectLooks(child->gameObject(), out);
}

}  // namespace

void CameraOcclusionFade::onStart() {
    // The scenery stands still for the whole scene: its boxes are taken once.
    occluders_.clear();
    for (const auto& o : scene().objects()) {
        if (!o->activeInHierarchy() || o->tag() != tag::kWall) continue;
        const auto* box = o->getComponent<sb::BoxCollider>();
        if (!box) continue;
        Occluder occluder;
        collectLooks(*o, occluder.looks);
        if (occluder.looks.empty()) continue;  // the invisible boundary
        const sb::Transform& t = o->transform();
        occluder.rotation = t.rotation();
        occluder.centre = t.transformPoint(box->center);
        occluder.half = 0.5f * box->size * glm::abs(t.lossyScale());
        for (const auto& look : occluder.looks) occluder.baseAlpha.push_back(look->tint.a);
        occluders_.push_back(std::move(occluder));
    }
}

bool CameraOcclusionFade::segmentNearBox(glm::vec3 a, glm::vec3 b, glm::vec3 centre, glm::vec3 half,
                                         const glm::quat& rotation, float margin) {
    // In the box's own axes the box is [-half, half] grown by the margin; clip the segment
    // against its three slabs.
    const glm::quat inverse = glm::inverse(rotation);
    const glm::vec3 p = inverse * (a - centre);
    const glm::vec3 d = inverse * (b - a);
    const glm::vec3 h = half + glm::vec3(margin);
    float enter = 0.0f, leave = 1.0f;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::fabs(d[axis]) < 1e-7f) {
            if (std::fabs(p[axis]) > h[axis]) return false;
            continue;
        }
        float t0 = (-h[axis] - p[axis]) / d[axis];
        float t1 = (h[axis] - p[axis]) / d[axis];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

bool CameraOcclusionFade::inTheWay(const Occluder& o, glm::vec3 eye, glm::vec3 ahead) const {
    if (sb::GameObject* character = target.get()) {
        const glm::vec3 feet = character->transform().position();
        for (float share : {0.15f, 0.55f, 0.95f}) {
            const glm::vec3 point = feet + glm::vec3(0.0f, share * height, 0.0f);
            if (segmentNearBox(eye, point, o.centre, o.half, o.rotation, margin)) return true;
        }
    }
    // Right in front of the lens a crate fills the view even when the character shows past it.
    const glm::vec3 local = glm::inverse(o.rotation) * (eye - o.centre);
    const glm::vec3 nearest = o.centre + o.rotation * glm::clamp(local, -o.half, o.half);
    const glm::vec3 toNearest = nearest - eye;
    const float distance = glm::length(toNearest);
    return distance < nearDistance && glm::dot(toNearest, ahead) > 0.5f * distance;
}

void CameraOcclusionFade::onLateUpdate() {
    const sb::Transform& eye = transform();
    const float step = fadeTime > 0.0f ? time().deltaTime / fadeTime : 1.0f;
    for (Occluder& o : occluders_) {
        const float goal = inTheWay(o, eye.position(), eye.forward()) ? fadedAlpha : 1.0f;
        const float before = o.alpha;
        // Linear toward the goal, fadeTime for the whole way.
        const float change =
            std::clamp(goal - o.alpha, -step * (1.0f - fadedAlpha), step * (1.0f - fadedAlpha));
        o.alpha = std::fabs(goal - o.alpha) <= std::fabs(change) ? goal : o.alpha + change;
        if (o.alpha == before) continue;
        for (size_t i = 0; i < o.looks.size(); ++i)
            if (sb::MeshRenderer* look = o.looks[i].get()) look->tint.a = o.baseAlpha[i] * o.alpha;
    }
}

}  // namespace game
