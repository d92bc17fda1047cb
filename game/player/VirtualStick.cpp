#include "game/player/VirtualStick.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/math/VectorMath.h"
#include "game/player/zt_JoystickUtils.h"

namespace game {

namespace {
constexpr float kColorFadeOnStart = 0.1f;  // seconds
constexpr float kSnapDistance = 0.1f;      // canvas units: closer than this the knob snaps home
constexpr int kNoOwner = -2;
}  // namespace

float VirtualStick::Horizontal() const {
    return (knobPosition().x - DeathArea.x) / Radio;
}

float VirtualStick::Vertical() const {
    return (knobPosition().y - DeathArea.y) / Radio;
}

int VirtualStick::GetTouchID() const {
    const auto& touches = engine().input().touches();
    for (size_t i = 0; i < touches.size(); ++i)
        if (touches[i].fingerId == lastId) return static_cast<int>(i);
    return -1;
}

glm::vec3 VirtualStick::knobPosition() const {
    return StickRect ? StickRect->transform().position() : DeathArea;
}

glm::vec3 VirtualStick::centerPosition() const {
    return CenterReference ? CenterReference->transform().position() : DeathArea;
}

float VirtualStick::radio() const {
    // The travel grows by however far the centre has drifted from where it was
    // at start (a resized screen moves the pad).
    return 5.0f * Radio + std::fabs(diff - glm::length(centerPosition()));
}

void VirtualStick::onStart() {
    if (!StickRect) {
        logError("Please add the stick for joystick work!.");
        setEnabled(false);
        return;
    }
    sb::Canvas* canvas = gameObject().getComponentInRoot<sb::Canvas>();
    if (!canvas) canvas = transform().root().gameObject().getComponentInChildren<sb::Canvas>();
    if (!canvas) {
        logError("Required at lest one canvas for joystick work.!");
        setEnabled(false);
        return;
    }
    m_Canvas = canvas;
    DeathArea = centerPosition();
    diff = glm::length(DeathArea);
    PressScaleVector = glm::vec3(OnPressScale);
    if (auto* own = gameObject().getComponent<sb::Image>()) {
        backImage = own;
        stickImage = StickRect->gameObject().getComponent<sb::Image>();
        fadeColors(NormalColor, kColorFadeOnStart);
    }
}

void VirtualStick::onUpdate() {
    DeathArea = centerPosition();
    if (!StickRect) return;
    sb::Transform& knob = StickRect->transform();
    if (isFree) {
        knob.setPosition(sb::math::smoothDamp(knob.position(), DeathArea, currentVelocity,
                                              smoothTime(), time().deltaTime));
        if (glm::distance(knob.position(), DeathArea) < kSnapDistance) {
            isFree = false;
            knob.setPosition(DeathArea);
        }
    }
}

void VirtualStick::onPointerDown(const sb::PointerEvent& e) {
    if (lastId != kNoOwner) return;
    lastId = static_cast<int>(e.pointerId);
    stopAllRoutines();
    ScaleJoysctick(true);
    onDrag(e);
    if (backImage) fadeColors(PressColor, Duration);
}

void VirtualStick::onDrag(const sb::PointerEvent& e) {
    if (e.pointerId != lastId || !StickRect || !m_Canvas) return;
    isFree = false;
    // A pointer that is not among the touches (a mouse) has no touch index: its
    // event position stands in, so the knob never jumps to the origin.
    int index = GetTouchID();
    glm::vec3 p = index >= 0 ? zt_JoystickUtils::TouchPosition(*m_Canvas, index)
                             : zt_JoystickUtils::ScreenToCanvas(*m_Canvas, e.position);
    float d = glm::length(glm::vec2(p - DeathArea));
    float r = radio();
    glm::vec3 target = d < r ? p : DeathArea + r * sb::math::normalized(p - DeathArea);
    StickRect->transform().setPosition(target);
}

void VirtualStick::onPointerUp(const sb::PointerEvent& e) {
    // Any pointer that lifts on the pad lets the knob go, owner or not.
    isFree = true;
    currentVelocity = glm::vec3(0.0f);
    if (e.pointerId != lastId) return;
    lastId = kNoOwner;
    stopAllRoutines();
    ScaleJoysctick(false);
    if (backImage) fadeColors(NormalColor, Duration);
}

void VirtualStick::ScaleJoysctick(bool increase) {
    startRoutine("ScaleJoysctick", scaleRoutine(increase));
}

sb::Routine VirtualStick::scaleRoutine(bool increase) {
    float elapsed = 0.0f;
    while (elapsed < Duration) {
        if (!StickRect) co_return;
        sb::Transform& knob = StickRect->transform();
        glm::vec3 target = increase ? PressScaleVector : glm::vec3(1.0f);
        knob.setLocalScale(sb::math::lerp(knob.localScale(), target, elapsed / Duration));
        elapsed += time().deltaTime;
        co_await sb::NextFrame{};
    }
}

void VirtualStick::fadeColors(const sb::Color& target, float seconds) {
    if (backImage) backImage->crossFadeColor(target, seconds);
    if (stickImage) stickImage->crossFadeColor(target, seconds);
}

}  // namespace game
