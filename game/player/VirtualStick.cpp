#include "game/player/VirtualStick.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/math/VectorMath.h"
#include "game/player/zt_JoystickUtils.h"

namespace game {

namespace {
constexpr float kColorFadeOnStart = 0.1f;  // seconds
constexpr float kSnapDistance = 0.1f;      // canvas units: closer than this the knob snaps home
constexpr sb::FingerId kNoOwner = -2;
}  // namespace

float VirtualStick::Horizontal() const {
    return (knobPosition().x - DeathArea.x) / (Radio * canvasUnit());
}

float VirtualStick::Vertical() const {
    return (knobPosition().y - DeathArea.y) / (Radio * canvasUnit());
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

float VirtualStick::canvasUnit() const {
    if (!m_Canvas) return 1.0f;
    const float unit = std::fabs(m_Canvas->transform().lossyScale().x);
    return unit > 0.0f ? unit : 1.0f;
}

float VirtualStick::radio() const {
    // 5 x Radio canvas units at every screen size. A resize or a rotation moves the pad
    // and rescales the canvas; neither may change how far the knob travels or how far a
    // full pull reads, or the character's speed would follow the window's size.
    return 5.0f * Radio * canvasUnit();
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
    lastId = e.pointerId;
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
    if (e.canceled) {
        restAtOnce();
        return;
    }
    ScaleJoysctick(false);
    if (backImage) fadeColors(NormalColor, Duration);
}

// A cancelled gesture (the game lost focus and paused) is no release by the player: the
// stick shows itself at rest at once, since no game time will pass to ease it there.
void VirtualStick::restAtOnce() {
    isFree = false;
    currentVelocity = glm::vec3(0.0f);
    if (StickRect) {
        StickRect->transform().setPosition(DeathArea);
        StickRect->transform().setLocalScale(glm::vec3(1.0f));
    }
    if (backImage) fadeColors(NormalColor, 0.0f);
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
