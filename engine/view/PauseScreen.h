#pragma once
// What a paused game shows over its last frame: the world dimmed, "PAUSED" and how to go on.
#include "engine/render/RenderFrame.h"

namespace sb::view {

// Appends the pause screen's items for a viewport of width x height pixels.
void appendPauseScreen(render::RenderFrame& frame, int width, int height);

}  // namespace sb::view
