#include "game/player/CameraOcclusionFade.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <iterator>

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

// Heights up the character, as shares of `height`, that the sight lines from the eye run to.
constexpr float kSightShares[] = {0.15f, 0.55f, 0.95f};

// Whether the segment from a to b comes within reach of the point c. Most scenery is nowhere
// near the sight lines, and this rules it out for a fraction of the box test.
bool segmentWithin(glm::vec3 a, glm::vec3 b, glm::vec3 c, float reach) {
    const glm::vec3 d = b - a;
    const float length2 = glm::dot(d, d);
    const float t = length2 > 0.0f ? std::clamp(glm::dot(c - a, d) / length2, 0.0f, 1.0f) : 0.0f;
    const glm::vec3 off = a + t * d - c;
    return glm::dot(off, off) <= reach * reach;
}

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
        occluder.reach = glm::length(occluder.half);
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

bool CameraOcclusionFade::inTheWay(const Occluder& o, glm::vec3 eye, glm::vec3 ahead,
                                   const glm::vec3* sights, int sightCount) const {
    // The box grown by the margin (shrunk by a margin below 0) lies inside this ball, with room
    // for rounding, so a line that misses the ball misses the box.
    const float reach = (o.reach + std::max(margin, 0.0f) * 1.7321f) * 1.001f + 1e-4f;
    for (int i = 0; i < sightCount; ++i) {
        if (segmentWithin(eye, sights[i], o.centre, reach) &&
            segmentNearBox(eye, sights[i], o.centre, o.half, o.rotation, margin))
            return true;
    }
    // Right in front of the lens a crate fills the view even when the character shows past it.
    // No point of the box is nearer the eye than its centre less its reach.
    if (glm::length(eye - o.centre) - o.reach * 1.001f >= nearDistance) return false;
    const glm::vec3 local = glm::inverse(o.rotation) * (eye - o.centre);
    const glm::vec3 nearest = o.centre + o.rotation * glm::clamp(local, -o.half, o.half);
    const glm::vec3 toNearest = nearest - eye;
    const float distance = glm::length(toNearest);
    return distance < nearDistance && glm::dot(toNearest, ahead) > 0.5f * distance;
}

void CameraOcclusionFade::onLateUpdate() {
    const sb::Transform& eye = transform();
    const glm::vec3 eyePosition = eye.position();
    const glm::vec3 ahead = eye.forward();
    glm::vec3 sights[std::size(kSightShares)];
    int sightCount = 0;
    if (sb::GameObject* character = target.get()) {
        const glm::vec3 feet = character->transform().position();
        for (float share : kSightShares)
            sights[sightCount++] = feet + glm::vec3(0.0f, share * height, 0.0f);
    }
    const float step = fadeTime > 0.0f ? time().deltaTime / fadeTime : 1.0f;
    for (Occluder& o : occluders_) {
        const float goal = inTheWay(o, eyePosition, ahead, sights, sightCount) ? fadedAlpha : 1.0f;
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
