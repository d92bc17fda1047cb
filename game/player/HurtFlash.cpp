#include "game/player/HurtFlash.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"
#include "game/player/PlayerNames.h"

namespace game {

void HurtFlash::describe(sb::TypeBuilder<HurtFlash>& t) {
    t.field("Flash", &HurtFlash::Flash)
        .field("Marker", &HurtFlash::Marker)
        .field("maxAlpha", &HurtFlash::maxAlpha)
        .field("duration", &HurtFlash::duration)
        .field("glowLength", &HurtFlash::glowLength)
        .field("glowDepth", &HurtFlash::glowDepth)
        .field("contactMemory", &HurtFlash::contactMemory);
}

HurtFlash::EdgeGlow HurtFlash::edgeGlow(glm::vec2 direction, glm::vec2 canvasSize, float length,
                                        float depth) {
    const glm::vec2 half = glm::max(0.5f * canvasSize, glm::vec2(1.0f));
    const glm::vec2 along(length, 2.0f * depth);   // lying along the top or bottom edge
    const glm::vec2 across(2.0f * depth, length);  // along a side
    if (!(glm::length(direction) > 1e-6f)) return {{0.0f, -half.y}, along};  // behind
    // How far along the direction the border is, in halves of the canvas each way.
    const float ax = std::fabs(direction.x) / half.x, ay = std::fabs(direction.y) / half.y;
    EdgeGlow glow;
    glow.centre = direction / std::max(ax, ay);
    // Turns from lying along the top to along the side as the hit swings past the corner, so
    // the glow never jumps from one shape to the other.
    const float side = glm::smoothstep(0.6f, 1.0f / 0.6f, ax / std::max(ay, 1e-6f));
    glow.size = glm::mix(along, across, side);
    return glow;
}

void HurtFlash::onStart() {
    sb::GameObject* tavi = scene().find(std::string(object::kTavi));
    player_ = tavi ? tavi->getComponent<PlayerCtrl>() : nullptr;
    lastHP_ = player_ ? player_->HP : 0.0f;
    show(0.0f);
}

void HurtFlash::onContact(const sb::Contact& contact) {
    if (!contact.other) return;
    source_ = contact.other->transform().position();
    sinceContact_ = 0.0f;
}

void HurtFlash::onUpdate() {
    const float dt = time().deltaTime;
    if (player_) {
        const float hp = player_->HP;
        // A drop while alive; the hits that go on landing after death change nothing here.
        if (hp < lastHP_ && lastHP_ > 0.0f) {
            left_ = std::max(duration, 0.0f);
            haveDirection_ = sinceContact_ <= contactMemory;
        }
        lastHP_ = hp;
    }
    sinceContact_ += dt;
    if (left_ <= 0.0f) return;
    left_ = std::max(0.0f, left_ - dt);
    show(duration > 0.0f ? left_ / duration : 0.0f);
    if (haveDirection_) placeMarker();
}

void HurtFlash::show(float amount) {
    if (Flash) Flash->color.a = maxAlpha * amount;
    if (Marker) Marker->color.a = haveDirection_ ? amount : 0.0f;
}

void HurtFlash::placeMarker() {
    if (!Marker) return;
    auto* rect = Marker->gameObject().getComponent<sb::RectTransform>();
    sb::Canvas* canvas = rect ? rect->canvas() : nullptr;
    sb::Camera* camera = sb::Camera::main(scene());
    if (!rect || !canvas || !camera) return;
    // The hit's direction on the ground, in the camera's right and ahead.
    const sb::Transform& view = camera->transform();
    const glm::vec3 toSource = source_ - transform().position();
    auto flat = [](glm::vec3 v) {
        v.y = 0.0f;
        const float length = glm::length(v);
        return length > 1e-6f ? v / length : v;
    };
    const glm::vec2 direction(glm::dot(toSource, flat(view.right())),
                              glm::dot(toSource, flat(view.forward())));
    const EdgeGlow glow = edgeGlow(direction, canvas->canvasSize(), glowLength, glowDepth);
    rect->anchoredPosition = glow.centre;
    rect->sizeDelta = glow.size;
    rect->applyLayout();
}

}  // namespace game
