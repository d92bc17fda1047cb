#include "game/stages/StageManager.h"

namespace game {

namespace {
constexpr float kStageEndVolume = 2.0f;  // volume scale (1: the clip as made)
constexpr int kMaxStageCount = 100000;    // enemies to beat in one stage
constexpr int kMaxCount = 1000000;        // the progression count's ceiling
}  // namespace

void StageManager::describe(sb::TypeBuilder<StageManager>& t) {
    // The thresholds add the three counts and each kill adds one to Count: bounded,
    // so no sum can overflow.
    t.field("Count", &StageManager::Count, sb::between(0, kMaxCount))
        .field("BoxPos", &StageManager::BoxPos)
        .field("Stage1Count", &StageManager::Stage1Count, sb::between(0, kMaxStageCount))
        .field("Stage2Count", &StageManager::Stage2Count, sb::between(0, kMaxStageCount))
        .field("Stage3Count", &StageManager::Stage3Count, sb::between(0, kMaxStageCount))
        .field("StageBox2", &StageManager::StageBox2)
        .field("StageBox3", &StageManager::StageBox3)
        .field("StageBox4", &StageManager::StageBox4)
        .field("StageBox5", &StageManager::StageBox5)
        .field("SEndSound", &StageManager::SEndSound)
        .field("AS", &StageManager::AS);
}

void StageManager::onStart() {
    Count = 0;
}

void StageManager::onUpdate() {
    // Each test sees the changes of the tests before it in the same frame; the
    // increment after a placement takes the count off the threshold it hit.
    if (Count == 1) {
        placeBox(StageBox2);
        Count += 1;
    }
    if (Count == Stage1Count + 2) {
        placeBox(StageBox3);
        Count += 1;
    }
    if (Count == Stage1Count + Stage2Count + 3) {
        placeBox(StageBox4);
        Count += 1;
    }
    if (Count == Stage1Count + Stage2Count + Stage3Count + 4) {
        placeBox(StageBox5);
        Count += 1000;
    }
}

void StageManager::placeBox(const sb::TemplateRef& box) {
    if (AS) AS->playOneShot(SEndSound, kStageEndVolume);
    if (BoxPos) spawn(box, BoxPos->transform().position(), BoxPos->transform().rotation());
}

}  // namespace game
