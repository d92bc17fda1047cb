#include "game/stages/StageWaveBox.h"

#include "game/player/PlayerNames.h"
#include "game/stages/EnemyCountManager.h"
#include "game/stages/StageCount.h"
#include "game/stages/StageManager.h"
#include "game/stages/StageNames.h"

namespace game {

namespace {
constexpr float kBoxHitPoints = 5.0f;
}  // namespace

void StageWaveBox::onCreate() {
    SN = find(object::kStage);
    EC = find(object::kEnemyCount);
    SM = find(object::kStageManager);
    hp = kBoxHitPoints;
    maxhp = kBoxHitPoints;
}

void StageWaveBox::onContact(const sb::Contact& contact) {
    // A bullet that still reaches the box between its break and its removal at
    // the end of the step must not release a second wave.
    if (contact.otherTag != tag::kBullet || broken_) return;
    hp -= 1.0f;
    if (hp > 0.0f) return;
    breakBox();
}

void StageWaveBox::breakBox() {
    broken_ = true;
    if (auto* stage = SN ? SN->getComponent<StageCount>() : nullptr) stage->Stagenumber += 1;
    if (auto* enemies = EC ? EC->getComponent<EnemyCountManager>() : nullptr)
        enemies->Count += kind_.enemies;
    if (auto* manager = SM ? SM->getComponent<StageManager>() : nullptr)
        manager->Count += kind_.progression;
    Enemy1Spawn();
    DestroyEffect();
    destroy(gameObject());
}

void StageWaveBox::Enemy1Spawn() {
    for (const WaveRun& run : kind_.wave) {
        const sb::TemplateRef& enemy = enemyTemplate(run.enemyType);
        for (int number = run.first; number <= run.last; ++number) {
            const sb::Ref<sb::GameObject>& at = point(number);
            if (at) spawn(enemy, at->transform().position(), at->transform().rotation());
        }
    }
}

void StageWaveBox::DestroyEffect() {
    spawn(BE1, transform().position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace game
