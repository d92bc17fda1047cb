#pragma once
// What a portrait drawable shows instead of the game: the game's interface is laid out for
// landscape and would be an unreadable strip. Screen items only, so any front end (the
// desktop window, the browser page) draws it with its renderer over the whole drawable.
#include "engine/render/RenderFrame.h"

namespace sb::shell {

// Taller than wide: the game cannot be played, the prompt is shown.
bool isPortrait(int drawableWidth, int drawableHeight);

inline constexpr const char* kTurnPhoneTitle = "Turn your phone";
inline constexpr const char* kTurnPhoneHint = "Stagebreak is played in landscape";

// Replaces frame's contents with the prompt for a drawable of width x height pixels: a dark
// screen, a phone turning on its side, and the two lines of text.
void buildTurnPhoneFrame(int width, int height, render::RenderFrame& frame);

}  // namespace sb::shell
