/*
 * Drives the player's HP bar, alarm and death from one HP value that other code lowers. onCreate
 * fills HP and finds the controls, onStart looks up the controllers and the aim point, and
 * onUpdate then reads HP every frame and calls die() while it is 0 or less. References may be
 * null, and each use tests for that.
 */
#include "game/player/PlayerCtrl.h"

#include "game/AnimWiring.h"
#include "game/frame/FrameNames.h"
#include "game/player/PlayerNames.h"

namespace game {

namespace {
constexpr sb::AnimParameter kDie{"Die", sb::anim::ParameterKind::Trigger};   // the character's
constexpr sb::AnimParameter kUIDie{"UIDie", sb::anim::ParameterKind::Bool};  // the interface's
constexpr sb::AnimParameter kLowHPAlarm{"LowHP", sb::anim::ParameterKind::Trigger};
// LowHPSfx has its own threshold with the same default, so change both together to keep sound and
// alarm in step.
constexpr float kLowHP = 0.3f;
// Far beyond every chaser's reach: enemies aim at the centre point.
const glm::vec3 kGonePosition{-5000.0f, -5000.0f, -5000.0f};

// Null in gives null out, so a lookup result can be passed straight in.
sb::AnimationController* controllerOf(sb::GameObject* object) {
    return object ? object->getComponent<sb::AnimationController>() : nullptr;
}

void setActive(const sb::Ref<sb::GameObject>& object, bool active) {
    if (object) object->setActive(active);
}

// Copies the world position only; if either reference is missing, nothing moves.
void moveOnto(const sb::Ref<sb::GameObject>& object, const sb::Ref<sb::GameObject>& target) {
    if (object && target) object->transform().setPosition(target->transform().position());
}
}  // namespace

void PlayerCtrl::describe(sb::TypeBuilder<PlayerCtrl>& t) {
    t.field("Img", &PlayerCtrl::Img)
        .field("MAXHP", &PlayerCtrl::MAXHP)
        .field("HP", &PlayerCtrl::HP)
        .field("UI1", &PlayerCtrl::UI1)
        .field("UI2", &PlayerCtrl::UI2)
        .field("UI3", &PlayerCtrl::UI3)
        .field("anim", &PlayerCtrl::anim)
        .field("UIanim", &PlayerCtrl::UIanim)
        .field("PlayerCenter", &PlayerCtrl::PlayerCenter)
        .field("StickRect", &PlayerCtrl::StickRect)
        .field("SP", &PlayerCtrl::SP)
        .field("CameraRect", &PlayerCtrl::CameraRect)
        .field("CP", &PlayerCtrl::CP)
        .field("AudioS", &PlayerCtrl::AudioS);
}

// Checks the controllers onStart will look up by name as well as the two references set in the
// scene, since the first pair replaces the second. The chain stops at the first check that fails.
bool PlayerCtrl::checkLoaded(std::string& err) const {
    return drives(builtController(*this, object::kPlayerCharacter), object::kPlayerCharacter,
                  {kDie}, err) &&
           drives(builtController(*this, object::kCanvasUI), object::kCanvasUI,
                  {kUIDie, kLowHPAlarm}, err) &&
           drives(anim.get(), "anim", {kDie}, err) &&
           drives(UIanim.get(), "UIanim", {kUIDie, kLowHPAlarm}, err);
}

void PlayerCtrl::onCreate() {
    setActive(AudioS, false);
    // Filled here because PlayerHurtSfx and HurtFlash take their starting HP from it in their own
    // onStart.
    HP = MAXHP;
    // Found only while switched on: the scene must leave the three controls on.
    UI1 = find(object::kJoystick);
    UI2 = find(object::kCameraJoystick);
    UI3 = find(object::kAttackButton);
}

void PlayerCtrl::onStart() {
    setActive(UI1, true);
    setActive(UI2, true);
    setActive(UI3, true);
    PlayerCenter = find(object::kPlayerCenter);
    anim = controllerOf(find(object::kPlayerCharacter));
    UIanim = controllerOf(find(object::kCanvasUI));
    // A Bool keeps its value until it is written, unlike a trigger, so the interface's death state
    // is cleared explicitly.
    if (UIanim) UIanim->setBool(kUIDie, false);
}

void PlayerCtrl::onUpdate() {
    if (Img) Img->setFillAmount(HP);
    // There is no lower bound: HP 0.2 sets only the alarm, while HP 0 sets the alarm and then goes
    // on to die().
    if (HP <= kLowHP && UIanim) UIanim->setTrigger(kLowHPAlarm);
    if (HP > 0.0f) return;
    die();
}

// Called in every frame with HP at 0 or less, so each step here must bear repeating; a one-time
// effect such as a spawn would pile up.
void PlayerCtrl::die() {
    setActive(AudioS, true);
    if (anim) anim->setTrigger(kDie);
    if (UIanim) UIanim->setBool(kUIDie, true);
    if (PlayerCenter) PlayerCenter->transform().setPosition(kGonePosition);
    moveOnto(StickRect, SP);
    moveOnto(CameraRect, CP);
    setActive(UI1, false);
    setActive(UI2, false);
    setActive(UI3, false);
}

}  // namespace game
