#include "game/player/HurtFlash.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/player/PlayerNames.h"

namespace game {

void HurtFlash::describe(sb::TypeBuilder<HurtFlash>& t) {
    t.field("Flash", &HurtFlash::Flash)
        .field("Marker", &HurtFlash::Marker)
        .field("maxAlpha", &HurtFlash::maxAlpha)
        .field("duration", &HurtFlash::duration)
        .field("edgeInset", &HurtFlash::edgeInset)
        .field("contactMemory", &HurtFlash::contactMemory);
}

glm::vec2 HurtFlash::edgePoint(glm::vec2 direction, glm::vec2 canvasSize, float inset) {
    const glm::vec2 half = glm::max(0.5f * canvasSize - glm::vec2(inset), glm::vec2(0.0f));
    const float length = glm::length(direction);
    if (!(length > 1e-6f)) return {0.0f, -half.y};  // no direction: the bottom, behind
    const glm::vec2 d = direction / length;
    return {d.x * half.x, d.y * half.y};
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
    rect->anchoredPosition = edgePoint(direction, canvas->canvasSize(), edgeInset);
    rect->applyLayout();
}

}  // namespace game
