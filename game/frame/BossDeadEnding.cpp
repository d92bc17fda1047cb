/*
 * Polls the stage manager's count every frame and, once it is low enough, triggers the interface's
 * ending animation and schedules the scene change as a delayed operation. The objects it works
 * with are found by name at start, which overwrites the references set in the scene data.
 */
#include "game/frame/BossDeadEnding.h"

#include "engine/core/Engine.h"
#include "game/AnimWiring.h"
#include "game/WiredComponent.h"
#include "game/frame/FrameNames.h"
#include "game/stages/StageManager.h"
#include "game/stages/StageNames.h"

namespace game {

namespace {
// The interface controller's ending.
constexpr sb::AnimParameter kEnd{"END", sb::anim::ParameterKind::Trigger};
constexpr int kBossDeadCount = 600;    // the boss's death takes the count from 1111+ to here
constexpr float kEndingDelay = 10.0f;  // seconds
}  // namespace

void BossDeadEnding::describe(sb::TypeBuilder<BossDeadEnding>& t) {
    t.field("UI", &BossDeadEnding::UI)
        .field("UIanim", &BossDeadEnding::UIanim)
        .field("SM", &BossDeadEnding::SM);
    t.operation("Endgo", &BossDeadEnding::Endgo);
}

bool BossDeadEnding::checkLoaded(std::string& err) const {
    // The canvas's own controller is checked besides the wired one, because onStart replaces
    // UIanim with the one found on the canvas.
    return drives(builtController(*this, object::kCanvasUI), object::kCanvasUI, {kEnd}, err) &&
           drives(UIanim.get(), "UIanim", {kEnd}, err);
}

void BossDeadEnding::onStart() {
    SM = find(object::kStageManager);
    UI = find(object::kCanvasUI);
    UIanim = wiredComponent<sb::AnimationController>(UI);
}

void BossDeadEnding::onUpdate() {
    auto* manager = wiredComponent<StageManager>(SM);
    // A count of 600 goes on to the ending and 601 does not; with no manager found, nothing
    // happens.
    if (!manager || manager->Count > kBossDeadCount) return;
    if (UIanim) UIanim->setTrigger(kEnd);
    // The string must match the operation name registered in describe.
    invoke("Endgo", kEndingDelay);
}

void BossDeadEnding::Endgo() {
    engine().loadScene("Ending");
}

}  // namespace game
