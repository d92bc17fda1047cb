#pragma once
// What a player sees on the screen in one frame: the enemies in the camera's view with
// their bars and whether they move, the enemy shots in flight there, the floor warnings
// and energy balls, and the stage box and the boss (an arrow at the screen's edge points
// to them when they are out of view, so a player always knows where they are).
#include <glm/glm.hpp>

#include "game/autopilot/PlayerModel.h"

namespace sb {
class Scene;
}

namespace game::autopilot {

struct Eye {
    glm::vec3 position{0.0f};             // the camera
    glm::vec3 forward{0.0f, 0.0f, 1.0f};  // where it looks, on the ground
    // Half the screen's width as an angle, degrees: a 55-degree tall view on a
    // phone held sideways (16:9) is about 43 degrees each side of its middle.
    float halfWidth = 42.0f;
    float farthest = 45.0f;
};

// Whether a point is on the screen, seen from the eye (on the ground plane).
bool onScreen(const Eye& eye, const glm::vec3& point);

Sight lookAtScreen(const sb::Scene& scene, const Eye& eye, double time);

}  // namespace game::autopilot
