/*
 * Runs the last stage box, which brings a boss rather than a wave and so does not derive from
 * WaveBox. onCreate looks up the scene objects and fills the hit points, onContact counts bullets
 * down, and the hit that breaks the box does all the work of the break in one call. checkLoaded
 * tests beforehand what that break depends on.
 */
#include "game/stages/Stage5BoxCtrl.h"

#include "game/AnimWiring.h"
#include "game/WiredComponent.h"
#include "game/frame/FrameNames.h"
#include "game/player/PlayerNames.h"
#include "game/stages/StageCount.h"
#include "game/stages/StageNames.h"

namespace game {

namespace {
constexpr sb::AnimParameter kStopCount{"ECstop",
                                       sb::anim::ParameterKind::Trigger};  // the HUD hides ENEMIES
constexpr float kBoxHitPoints = 5.0f;
}  // namespace

void Stage5BoxCtrl::describe(sb::TypeBuilder<Stage5BoxCtrl>& t) {
    t.field("box5all", &Stage5BoxCtrl::box5all)
        .field("hp", &Stage5BoxCtrl::hp)
        .field("maxhp", &Stage5BoxCtrl::maxhp)
        .field("EM", &Stage5BoxCtrl::EM)
        .field("SM", &Stage5BoxCtrl::SM)
        .field("UI", &Stage5BoxCtrl::UI)
        .field("EC", &Stage5BoxCtrl::EC)
        .field("SN", &Stage5BoxCtrl::SN)
        .field("BE5", &Stage5BoxCtrl::BE5)
        .field("EnemyBoss1", &Stage5BoxCtrl::EnemyBoss1)
        .field("p9", &Stage5BoxCtrl::p9);
    t.operation("Enemy1Spawn", &Stage5BoxCtrl::Enemy1Spawn)
        .operation("DestroyEffect", &Stage5BoxCtrl::DestroyEffect);
}

// One unset field is reported at a time, in the order of the test: with EnemyBoss1 and p9 both
// unset, the message names EnemyBoss1. When all three are set, the interface's controller is
// checked for the "ECstop" trigger that the break fires.
bool Stage5BoxCtrl::checkLoaded(std::string& err) const {
    const char* missing = !EnemyBoss1 ? "EnemyBoss1" : !p9 ? "p9" : !box5all ? "box5all" : nullptr;
    if (!missing)
        return drives(builtController(*this, object::kCanvasUI), object::kCanvasUI, {kStopCount},
                      err) &&
               drives(EC.get(), "EC", {kStopCount}, err);
    err = std::string("field '") + missing + "' is not set, and breaking box 5 needs it";
    return false;
}

void Stage5BoxCtrl::onCreate() {
    SN = find(object::kStage);
    UI = find(object::kCanvasUI);
    // Taken from UI, so the canvas has to be looked up first.
    EC = wiredComponent<sb::AnimationController>(UI);
    SM = find(object::kStageManager);
    // Overwrites whatever hit points the scene gave the box.
    hp = kBoxHitPoints;
    maxhp = kBoxHitPoints;
}

void Stage5BoxCtrl::onContact(const sb::Contact& contact) {
    // Breaking twice would bring a second boss.
    if (contact.otherTag != tag::kBullet || broken_) return;
    // From 5, four bullets leave 1 and the box stands; the fifth leaves 0 and breaks it.
    hp -= 1.0f;
    if (hp > 0.0f) return;
    broken_ = true;
    // Without a stage counter the number stays as it is, but the boss still comes.
    if (auto* stage = wiredComponent<StageCount>(SN)) stage->Stagenumber += 1;
    spawn(EM, transform().position(), transform().rotation());
    if (EC) EC->setTrigger(kStopCount);
    Enemy1Spawn();
    DestroyEffect();
    if (box5all) destroy(*box5all);
}

void Stage5BoxCtrl::Enemy1Spawn() {
    if (p9) spawn(EnemyBoss1, p9->transform().position(), p9->transform().rotation());
}

void Stage5BoxCtrl::DestroyEffect() {
    // glm::quat takes w first, so this is the identity rotation.
    spawn(BE5, transform().position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace game
