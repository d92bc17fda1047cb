#pragma once

#include <glm/vec4.hpp>

#include "engine/render/RenderFrame.h"

namespace sb::tools {

struct DemoSceneOptions {
    int characters = 6;  // enemies around the player
    int particles = 40;
    float time = 0;  // seconds, animates bobbing and particles
};

// Where the demo puts its interface, so tests can look at the right pixels.
struct DemoHudLayout {
    render::ScreenRect hpBack;  // the HP bar's frame
    render::ScreenRect hpFill;  // its coloured part
    glm::vec4 floorColor;       // base colour of the floor
};

DemoHudLayout demoHudLayout(int width, int height);

// A floor, crates, a player (with a faded, half-transparent part) and enemies with blob
// shadows and health bars, sparks and smoke, and a phone HUD: two stick pads, two round
// buttons with a cool-down ring, an HP bar and a counter.
void buildDemoFrame(render::RenderFrame& frame, int width, int height,
                    const DemoSceneOptions& options);

}  // namespace sb::tools
