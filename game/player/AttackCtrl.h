#pragma once
// The attack button: while held, fires a shot every fireSpeed seconds from the
// muzzle, drives the attack animations and slows the character's walk.
#include "engine/anim/AnimationController.h"
#include "engine/core/Component.h"

namespace game {

class AttackCtrl : public sb::Component {
    SB_COMPONENT(AttackCtrl)
  public:
    sb::Ref<sb::AnimationController> anim;    // the character's ("Attack", "Blend")
    sb::Ref<sb::AnimationController> animUI;  // an interface controller ("Shoot")
    sb::TemplateRef bullet;                   // carries BulletCtrl
    sb::Ref<sb::GameObject> firePos;          // the muzzle
    float fireSpeed = 1.0f;                   // seconds between shots
    bool fireAllow = false;                   // read only by start
    bool fireSafe = false;                    // the gun is ready
    sb::TemplateRef PBB1;                     // companions spawned with every shot
    sb::TemplateRef PBB2;

    bool handlesPointer() const override { return true; }
    // Fingers are not counted: any finger lifting ends the hold.
    void onPointerDown(const sb::PointerEvent&) override { check = true; }
    void onPointerUp(const sb::PointerEvent&) override { check = false; }
    [[nodiscard]] bool checkLoaded(std::string& err) const override;
    void onUpdate() override;

  private:
    bool check = false;  // the button is held

    void GunFire();
    sb::Routine CreatBullet();
    // Reached only by name from scene data (an animation event).
    void start();
};

}  // namespace game
