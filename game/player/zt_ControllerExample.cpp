#include "game/player/zt_ControllerExample.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/AnimWiring.h"

namespace game {

namespace {
constexpr sb::AnimParameter kRun{"Run", sb::anim::ParameterKind::Bool};
}  // namespace

void zt_ControllerExample::describe(sb::TypeBuilder<zt_ControllerExample>& t) {
    t.field("Joystick", &zt_ControllerExample::Joystick)
        .field("Speed", &zt_ControllerExample::Speed)
        .field("anim", &zt_ControllerExample::anim)
        .field("min", &zt_ControllerExample::min)
        .field("max", &zt_ControllerExample::max);
}

void zt_ControllerExample::SetLimits(const glm::vec3& low, const glm::vec3& high) {
    min = low;
    max = high;
}

bool zt_ControllerExample::checkLoaded(std::string& err) const {
    return drives(gameObject().getComponent<sb::AnimationController>(), "its own", {kRun}, err) &&
           drives(anim.get(), "anim", {kRun}, err);
}

void zt_ControllerExample::onStart() {
    anim = gameObject().getComponent<sb::AnimationController>();
}

static float clampToRange(float v, float low, float high) {
    // Low bound first: with low > high the low bound wins.
    if (v < low) return low;
    if (v > high) return high;
    return v;
}

void zt_ControllerExample::onUpdate() {
    // The clamp runs before the move, so the character may end a frame up to one
    // step outside the rectangle; the next frame puts it back on the edge.
    glm::vec3 p = transform().position();
    transform().setPosition(
        glm::vec3(clampToRange(p.x, min.x, max.x), p.y, clampToRange(p.z, min.z, max.z)));

    float v = Joystick ? Joystick->Vertical() : 0.0f;
    float h = Joystick ? Joystick->Horizontal() : 0.0f;
    transform().translate(glm::vec3(h, 0.0f, v) * time().deltaTime * Speed, sb::Space::Self);
    if (anim) anim->setBool(kRun, !(v == 0.0f && h == 0.0f));
}

}  // namespace game
