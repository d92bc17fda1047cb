#include "game/frame/BossDeadEnding.h"

#include "engine/core/Engine.h"
#include "game/WiredComponent.h"
#include "game/frame/FrameNames.h"
#include "game/stages/StageManager.h"
#include "game/stages/StageNames.h"

namespace game {

namespace {
constexpr int kBossDeadCount = 600;    // the boss's death takes the count from 1111+ to here
constexpr float kEndingDelay = 10.0f;  // seconds
}  // namespace

void BossDeadEnding::describe(sb::TypeBuilder<BossDeadEnding>& t) {
    t.field("UI", &BossDeadEnding::UI)
        .field("UIanim", &BossDeadEnding::UIanim)
        .field("SM", &BossDeadEnding::SM);
    t.operation("Endgo", &BossDeadEnding::Endgo);
}

void BossDeadEnding::onStart() {
    SM = find(object::kStageManager);
    UI = find(object::kCanvasUI);
    UIanim = wiredComponent<sb::AnimationController>(UI);
}

void BossDeadEnding::onUpdate() {
    auto* manager = wiredComponent<StageManager>(SM);
    if (!manager || manager->Count > kBossDeadCount) return;
    if (UIanim) UIanim->setTrigger("END");
    invoke("Endgo", kEndingDelay);
}

void BossDeadEnding::Endgo() {
    engine().loadScene("Ending");
}

}  // namespace game
