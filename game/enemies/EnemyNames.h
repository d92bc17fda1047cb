#pragma once
// The tags enemies' bodies carry, as the player's bullet tests them.
#include <string_view>

namespace game::tag {

inline constexpr std::string_view kEnemy1 = "ENEMY1";    // every enemy body but the diver
inline constexpr std::string_view kEnemy5 = "ENEMY5";    // the diving enemy
inline constexpr std::string_view kEShield = "ESHIELD";  // an enemy's shield

}  // namespace game::tag
