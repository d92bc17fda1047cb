/*
 * Turns the held state of the button into shots, animation parameters and walking speed. Pointer
 * events set check, and the update passes it on every frame and calls GunFire while it is true.
 * GunFire acts only when fireSafe is set; the routine it starts clears that flag and sets it again
 * after the wait. The flag is false by default, so the first shot needs it set by the scene data
 * or by the start operation.
 */
#include "game/player/AttackCtrl.h"

#include "game/AnimWiring.h"
#include "game/WiredComponent.h"
#include "game/player/PlayerNames.h"
#include "game/player/zt_ControllerExample.h"

namespace game {

namespace {
constexpr sb::AnimParameter kAttack{"Attack", sb::anim::ParameterKind::Bool};  // the character's
constexpr sb::AnimParameter kBlend{"Blend", sb::anim::ParameterKind::Float};
constexpr sb::AnimParameter kShoot{"Shoot", sb::anim::ParameterKind::Bool};  // the interface's
constexpr float kFiringSpeed = 0.2f;  // walk scale while firing: a third of normal
constexpr float kNormalSpeed = 0.6f;  // walk scale while not firing
}  // namespace

void AttackCtrl::describe(sb::TypeBuilder<AttackCtrl>& t) {
    t.field("check", &AttackCtrl::check)
        .field("anim", &AttackCtrl::anim)
        .field("animUI", &AttackCtrl::animUI)
        .field("bullet", &AttackCtrl::bullet)
        .field("firePos", &AttackCtrl::firePos)
        .field("fireSpeed", &AttackCtrl::fireSpeed, sb::above(0))
        .field("fireAllow", &AttackCtrl::fireAllow)
        .field("fireSafe", &AttackCtrl::fireSafe)
        .field("PBB1", &AttackCtrl::PBB1)
        .field("PBB2", &AttackCtrl::PBB2);
    t.operation("GunFire", &AttackCtrl::GunFire).operation("start", &AttackCtrl::start);
}

bool AttackCtrl::checkLoaded(std::string& err) const {
    return drives(anim.get(), "anim", {kAttack, kBlend}, err) &&
           drives(animUI.get(), "animUI", {kShoot}, err);
}

void AttackCtrl::onUpdate() {
    if (anim) anim->setBool(kAttack, check);
    if (animUI) animUI->setBool(kShoot, check);
    // Blend switches between 0 while held and 1 otherwise in a single step; no easing happens
    // here.
    if (anim) anim->setFloat(kBlend, check ? 0.0f : 1.0f);
    // Looked up every frame: the character may be replaced.
    sb::GameObject* character = find(object::kPlayerCharacter);
    // The speed is written every frame, so a value set elsewhere lasts only until the next update
    // here.
    if (auto* mover = wiredComponent<zt_ControllerExample>(character))
        mover->Speed = check ? kFiringSpeed : kNormalSpeed;
    // This asks for a shot every frame; the fireSafe test inside GunFire is what spaces the shots
    // out.
    if (check) GunFire();
}

void AttackCtrl::GunFire() {
    // The button is tested again because GunFire is also a registered operation and can be called
    // by name while it is up.
    if (!fireSafe || !check) return;
    startRoutine("CreatBullet", CreatBullet());
    // Without a muzzle the shot leaves from this object's own position and rotation.
    glm::vec3 position = firePos ? firePos->transform().position() : transform().position();
    glm::quat rotation = firePos ? firePos->transform().rotation() : transform().rotation();
    spawn(bullet, position, rotation);
    spawn(PBB1, position, rotation);
    spawn(PBB2, position, rotation);
}

sb::Routine AttackCtrl::CreatBullet() {
    // Never stopped: letting go of the button does not cancel the re-arm.
    fireSafe = false;
    // describe limits fireSpeed to values above 0, so there is always a wait between clearing the
    // flag and setting it.
    co_await sb::WaitSeconds{fireSpeed};
    fireSafe = true;
}

void AttackCtrl::start() {
    // This readies the gun without waiting for a running CreatBullet. With fireAllow false it
    // changes nothing, and it never clears the flag.
    if (fireAllow) fireSafe = true;
}

}  // namespace game
