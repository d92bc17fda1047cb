#pragma once
// Where the autopilot stands to shoot: a box or the boss from beyond the reach of
// what they bring, an idle enemy from just outside the range it wakes at, where no
// other idle enemy sees the player and nothing stands in the way of the shot. Pure
// functions of positions, so they can be checked without a scene.
#include <glm/glm.hpp>
#include <vector>

#include "game/autopilot/Steering.h"
#include "game/autopilot/Targeting.h"

namespace game::autopilot {

struct Arena {
    glm::vec2 min{-1e9f};  // the walkable rectangle, x and z
    glm::vec2 max{1e9f};
};

struct StandPointTuning {
    float room = 1.5f;         // keep this far inside the walkable rectangle
    float wallBand = 4.0f;     // a place nearer the edge than this costs, to leave room to back off
    float wallCost = 3.0f;     // units of walk that a place right at the edge is worth
    float shotMargin = 0.6f;   // the shot leaves the muzzle right of the middle: cover gets this
    float grid = 0.5f;         // the spacing of the places tried for a box or the boss
    float pullNearest = 0.7f;  // an idle enemy is shot from this far beyond its wake range...
    float pullFarthest = 3.5f;   // ...up to this far
    float sleeperMargin = 0.5f;  // and from this far beyond every other's
    int pullRings = 4;
    int pullAngles = 48;
};

// The nearest place to the player, with room to back away, from which the target is
// between the nearest and farthest distances, a shot at it has a clear way and no idle
// enemy sees the player; with no such place, the one in the arena farthest from the
// target. Found is false then.
glm::vec3 standPointNear(const glm::vec3& player, const glm::vec3& target, float nearest,
                         float farthest, const Arena& arena, const std::vector<Blocker>& cover,
                         const std::vector<Sleeper>& sleepers, bool* found = nullptr,
                         const StandPointTuning& tuning = {});

// The nearest place to the player from which an idle enemy is shot without waking any
// other: beyond every other idle enemy's wake range, with a clear way for the shot.
// Returns false when there is none.
bool pullPoint(const glm::vec3& player, const Sleeper& target, const std::vector<Sleeper>& others,
               const Arena& arena, const std::vector<Blocker>& cover, glm::vec3& out,
               const StandPointTuning& tuning = {});

}  // namespace game::autopilot
