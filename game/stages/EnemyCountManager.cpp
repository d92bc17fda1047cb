/*
 * Zeroes the counter on creation and rewrites the label from it every update, so changing Count
 * alone is enough.
 */
#include "game/stages/EnemyCountManager.h"

#include <string>

namespace game {

void EnemyCountManager::describe(sb::TypeBuilder<EnemyCountManager>& t) {
    t.field("Count", &EnemyCountManager::Count).field("EnemyCount", &EnemyCountManager::EnemyCount);
}

void EnemyCountManager::onCreate() {
    Count = 0;
}

void EnemyCountManager::onUpdate() {
    if (EnemyCount) EnemyCount->text = std::to_string(Count);
}

}  // namespace game
