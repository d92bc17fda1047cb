/*
 * Searches the arena for a place to shoot from and takes the cheapest, where cost is the walk from
 * the player plus a charge for being near an edge. One search scans a square grid for a distance
 * band around the target, the other tries rings just outside a sleeper's wake range. Both turn
 * down places that another sleeper would notice or where cover blocks the shot. Heights are
 * ignored in the distances.
 */
#include "game/autopilot/StandPoint.h"

#include <algorithm>
#include <cmath>

namespace game::autopilot {

namespace {

float groundDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(b.x - a.x, b.z - a.z));
}

bool inside(const glm::vec3& p, const Arena& arena, float room) {
    return p.x >= arena.min.x + room && p.x <= arena.max.x - room && p.z >= arena.min.y + room &&
           p.z <= arena.max.y - room;
}

// What standing near the edge is worth in units of walk: a chaser pins a player there.
float edgeCost(const glm::vec3& p, const Arena& arena, const StandPointTuning& tuning) {
    // Rises from 0 at wallBand inside the edge to 1 on it. With the default band of 4 and cost of
    // 3, a place 1 unit from one edge costs 0.75 * 3 = 2.25 units of walk; near a corner both axes
    // add up.
    auto depth = [&](float v, float low, float high) {
        const float in = std::min(v - low, high - v);
        return in >= tuning.wallBand ? 0.0f : (tuning.wallBand - in) / tuning.wallBand;
    };
    return tuning.wallCost *
           (depth(p.x, arena.min.x, arena.max.x) + depth(p.z, arena.min.y, arena.max.y));
}

bool seenBySleeper(const glm::vec3& p, const std::vector<Sleeper>& sleepers,
                   const StandPointTuning& tuning) {
    for (const Sleeper& s : sleepers)
        if (groundDistance(s.position, p) < s.wakeRange + tuning.sleeperMargin) return true;
    return false;
}

}  // namespace

glm::vec3 standPointNear(const glm::vec3& player, const glm::vec3& target, float nearest,
                         float farthest, const Arena& arena, const std::vector<Blocker>& cover,
                         const std::vector<Sleeper>& sleepers, bool* found,
                         const StandPointTuning& tuning) {
    glm::vec3 best = player;
    float bestCost = 1e9f;
    glm::vec3 farthestPlace = player;
    float farthestDistance = -1.0f;
    // The floor of 0.1 keeps a zero or negative grid from stalling the loops. The arena must also
    // be a real, bounded rectangle: at the default 1e9 bounds, adding 0.5 to a float changes
    // nothing.
    const float step = std::max(tuning.grid, 0.1f);
    for (float x = arena.min.x + tuning.room; x <= arena.max.x - tuning.room; x += step) {
        for (float z = arena.min.y + tuning.room; z <= arena.max.y - tuning.room; z += step) {
            const glm::vec3 p{x, 0.0f, z};
            const float fromTarget = groundDistance(target, p);
            // Noted before any test, so the fallback exists even when every place is refused; it
            // takes no account of cover or sleepers. If the arena has no room for a grid point, it
            // stays the player's own position.
            if (fromTarget > farthestDistance) {
                farthestPlace = p;
                farthestDistance = fromTarget;
            }
            if (fromTarget < nearest || fromTarget > farthest) continue;
            const float cost = groundDistance(player, p) + edgeCost(p, arena, tuning);
            // The cheap comparison goes first, so the sleeper and cover loops run only for a place
            // that would win.
            if (cost >= bestCost || seenBySleeper(p, sleepers, tuning) ||
                lineBlocked(p, target, cover, tuning.shotMargin))
                continue;
            best = p;
            bestCost = cost;
        }
    }
    if (found) *found = bestCost < 1e9f;
    return bestCost < 1e9f ? best : farthestPlace;
}

bool pullPoint(const glm::vec3& player, const Sleeper& target, const std::vector<Sleeper>& others,
               const Arena& arena, const std::vector<Blocker>& cover, glm::vec3& out,
               const StandPointTuning& tuning) {
    float bestCost = 1e9f;
    const int rings = std::max(tuning.pullRings, 1);
    const int angles = std::max(tuning.pullAngles, 4);
    for (int r = 0; r < rings; ++r) {
        // Spreads the rings evenly from pullNearest to pullFarthest beyond the wake range: for a
        // range of 8 and 4 rings, about 8.7, 9.63, 10.57 and 11.5. With a single ring the divisor
        // stays 1 and the radius is the nearest one.
        const float radius = target.wakeRange + tuning.pullNearest +
                             (tuning.pullFarthest - tuning.pullNearest) * static_cast<float>(r) /
                                 static_cast<float>(std::max(rings - 1, 1));
        for (int i = 0; i < angles; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(angles);
            const glm::vec3 p =
                target.position + radius * glm::vec3(std::sin(a), 0.0f, std::cos(a));
            if (!inside(p, arena, tuning.room)) continue;
            const float cost = groundDistance(player, p) + edgeCost(p, arena, tuning);
            if (cost >= bestCost) continue;
            bool seen = false;
            for (const Sleeper& other : others) {
                // The list may hold the target itself: a sleeper within 0.01 units of it is taken
                // for the target and does not rule the place out.
                if (groundDistance(other.position, p) < other.wakeRange + tuning.sleeperMargin &&
                    groundDistance(other.position, target.position) > 0.01f) {
                    seen = true;
                    break;
                }
            }
            if (seen || lineBlocked(p, target.position, cover, tuning.shotMargin)) continue;
            // Written only when a place passes every test, so out keeps the caller's value when
            // the result is false.
            out = p;
            bestCost = cost;
        }
    }
    return bestCost < 1e9f;
}

}  // namespace game::autopilot
