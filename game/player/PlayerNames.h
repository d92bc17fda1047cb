#pragma once
// The tags and object names the player's side is known by. Scene data spells them the same
// way; other subsystems test contacts and look objects up through these.
#include <string_view>

namespace game {

namespace tag {
inline constexpr std::string_view kBullet = "BULLET";  // the player's shot
inline constexpr std::string_view kPlayer = "PLAYER";  // the character's body
inline constexpr std::string_view kShield = "SHIELD";  // the character's shield dome
}  // namespace tag

namespace object {
inline constexpr std::string_view kPlayerCenter = "PlayerCenter";        // what enemies aim at
inline constexpr std::string_view kPlayerCharacter = "PlayerCharacter";  // the rig root
inline constexpr std::string_view kTavi = "Tavi";          // the model; holds PlayerCtrl and the HP
inline constexpr std::string_view kJoystick = "Joystick";  // walking stick
inline constexpr std::string_view kCameraJoystick = "CameraJoystick";
inline constexpr std::string_view kAttackButton = "AttackButton";
}  // namespace object

}  // namespace game
