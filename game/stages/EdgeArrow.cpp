/*
 * Each late update picks a target, projects a point above it through the main camera, shifts that
 * into the parent rectangle's coordinates and lets place decide whether and where the arrow
 * stands. Hiding only zeroes the image's alpha, so the component keeps running and can show the
 * arrow again. onStart must save the scene's alpha before its first hide, because show restores
 * from that copy.
 */
#include "game/stages/EdgeArrow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"

namespace game {

void EdgeArrow::describe(sb::TypeBuilder<EdgeArrow>& t) {
    t.field("boxPrefix", &EdgeArrow::boxPrefix)
        .field("boss", &EdgeArrow::boss)
        .field("height", &EdgeArrow::height)
        .field("inset", &EdgeArrow::inset);
}

void EdgeArrow::onStart() {
    if (auto* image = gameObject().getComponent<sb::Image>()) alpha_ = image->color.a;
    show(false);
}

void EdgeArrow::show(bool visible) {
    if (auto* image = gameObject().getComponent<sb::Image>())
        image->color.a = visible ? alpha_ : 0.0f;
}

sb::GameObject* EdgeArrow::target() const {
    if (sb::GameObject* b = scene().find(boss)) return b;
    if (boxNames_.empty() || namesPrefix_ != boxPrefix) {
        namesPrefix_ = boxPrefix;
        boxNames_.clear();
        for (int n = 1; n <= 5; ++n) boxNames_.push_back(boxPrefix + std::to_string(n));
    }
    // The lowest-numbered box still found in the scene wins.
    for (const std::string& name : boxNames_)
        if (sb::GameObject* box = scene().find(name)) return box;
    return nullptr;
}

bool EdgeArrow::place(glm::vec3 screen, glm::vec2 size, float inset, glm::vec2& at,
                      float& degrees) {
    const glm::vec2 centre = 0.5f * size;
    // The floor of one pixel keeps the divisions below finite when the inset reaches half the
    // screen.
    const glm::vec2 half = glm::max(centre - glm::vec2(inset), glm::vec2(1.0f));
    glm::vec2 d = glm::vec2(screen) - centre;
    // Tested against the full screen, not the inset one: a target between the inset border and the
    // edge needs no arrow.
    if (screen.z > 0.0f && std::fabs(d.x) <= centre.x && std::fabs(d.y) <= centre.y) return false;
    // Behind the camera the projection is mirrored through the centre.
    if (!(screen.z > 0.0f)) d = -d;
    if (!(glm::length(d) > 1e-3f)) d = {0.0f, -1.0f};  // straight behind: down
    // The larger ratio tells which border the ray meets first. With size 800 x 600 and inset 50,
    // half is (350, 250); d = (700, 100) gives reach 2, so the arrow stands at (400, 300) + (350,
    // 50) = (750, 350).
    const float reach = std::max(std::fabs(d.x) / half.x, std::fabs(d.y) / half.y);
    at = centre + d / reach;
    // Zero is up and angles grow counter-clockwise, hence the swapped arguments and the minus: d =
    // (-1, 0) gives 90, d = (1, 0) gives -90.
    degrees = glm::degrees(std::atan2(-d.x, d.y));
    return true;
}

void EdgeArrow::onLateUpdate() {
    sb::Camera* camera = sb::Camera::main(scene());
    sb::GameObject* goal = target();
    auto* rect = gameObject().getComponent<sb::RectTransform>();
    auto* parent = transform().parent()
                       ? transform().parent()->gameObject().getComponent<sb::RectTransform>()
                       : nullptr;
    sb::Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (!camera || !goal || !parent || !canvas) {
        show(false);
        return;
    }
    const glm::vec3 point = goal->transform().position() + glm::vec3(0.0f, height, 0.0f);
    const glm::vec4 area = parent->screenRect();  // pixels: the arrow keeps inside it
    glm::vec3 screen = camera->worldToScreenPoint(point);
    screen.x -= area.x;
    screen.y -= area.y;
    glm::vec2 at;
    float degrees = 0.0f;
    if (!place(screen, {area.z, area.w}, inset * canvas->scaleFactor(), at, degrees)) {
        show(false);
        return;
    }
    show(true);
    if (auto* image = gameObject().getComponent<sb::Image>()) image->rotation = degrees;
    // An overlay element's position is its pivot's screen pixel.
    transform().setPosition({area.x + at.x, area.y + at.y, 0.0f});
}

}  // namespace game
