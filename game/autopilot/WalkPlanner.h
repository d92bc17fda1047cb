#pragma once
// Where the autopilot walks: it tries a walk in each of a ring of directions (and
// standing still), follows each a couple of seconds ahead with the awake enemies
// running after it, and takes the cheapest. A walk costs for coming inside a foe's
// keep-out distance or an idle enemy's wake range, for running along an edge or into
// a corner, for crossing an enemy shot's course or standing on a floor warning, for
// bumping into cover, and for leaving the distance it wants from its target.
//
// Judging whole walks, rather than adding up pushes, keeps the player out of the
// places where pushes cancel: an edge with a crowd coming, a corner, a ring of shield
// bearers.
#include <glm/glm.hpp>

#include "game/autopilot/Steering.h"

namespace game::autopilot {

// What a walk on the ground (x, z; a push of length 0 to 1) costs.
float walkCost(const Situation& situation, const glm::vec2& direction, const Tuning& tuning = {});

// The cheapest walk on the ground (x, z): of length 1 or the slow pace, or 0 to stand.
glm::vec2 planWalk(const Situation& situation, const Tuning& tuning = {});

}  // namespace game::autopilot
