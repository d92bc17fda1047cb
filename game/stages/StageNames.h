#pragma once
// The stage's scenery tag and the objects that run the stage progression.
#include <string_view>

namespace game {

namespace tag {
inline constexpr std::string_view kWall = "WALL";  // arena walls, pillars, crates
}  // namespace tag

namespace object {
inline constexpr std::string_view kStage = "STAGE";  // stage number banner
inline constexpr std::string_view kStageManager = "StageManager";
inline constexpr std::string_view kEnemyCount = "EnemyCount";
}  // namespace object

}  // namespace game
