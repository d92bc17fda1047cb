#pragma once
// The objects of the game's frame that others look up (HUD canvas, menu buttons).
#include <string_view>

namespace game {

namespace object {
inline constexpr std::string_view kCanvasUI = "Canvas_UI";  // the in-game HUD
inline constexpr std::string_view kRestartButton = "RestartButton";
}  // namespace object

}  // namespace game
