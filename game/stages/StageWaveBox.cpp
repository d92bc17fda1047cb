/*
 * Connects a wave box to the stage's counters: onCreate finds the counter objects by name, and
 * onBreak, called by WaveBox::onContact ahead of the spawning, adds to them.
 */
#include "game/stages/StageWaveBox.h"

#include "game/WiredComponent.h"
#include "game/stages/EnemyCountManager.h"
#include "game/stages/StageCount.h"
#include "game/stages/StageManager.h"
#include "game/stages/StageNames.h"

namespace game {

namespace {
constexpr float kBoxHitPoints = 5.0f;  // bullet contacts that break a stage box
}  // namespace

void StageWaveBox::onCreate() {
    SN = find(object::kStage);
    EC = find(object::kEnemyCount);
    SM = find(object::kStageManager);
    hp = kBoxHitPoints;
    maxhp = kBoxHitPoints;
}

bool StageWaveBox::checkLoaded(std::string& err) const {
    // The field starts at 0, so this also catches a scene that leaves it out.
    if (progression < 1) {
        err = "field 'progression': a stage box adds at least 1 to the progression count, got " +
              std::to_string(progression);
        return false;
    }
    return WaveBox::checkLoaded(err);
}

// Each counter is tested on its own, so one that is absent does not keep the others from being
// raised.
void StageWaveBox::onBreak() {
    if (auto* stage = wiredComponent<StageCount>(SN)) stage->Stagenumber += 1;
    if (auto* enemies = wiredComponent<EnemyCountManager>(EC)) enemies->Count += wave.enemies();
    if (auto* manager = wiredComponent<StageManager>(SM)) manager->Count += progression;
}

}  // namespace game
