#include "game/autopilot/WalkPlanner.h"

#include <algorithm>
#include <cmath>

namespace game::autopilot {

namespace {

glm::vec2 ground(const glm::vec3& v) {
    return {v.x, v.z};
}

// How much standing at q, t seconds from now, costs.
float placeCost(const Situation& s, const Tuning& tuning, const glm::vec2& q, float t) {
    float cost = 0.0f;
    // Foes run at where the player will be; they stop short of the body.
    for (const Foe& foe : s.foes) {
        const glm::vec2 e = ground(foe.position);
        const float gap = glm::length(q - e);
        const float d = gap - std::min(foe.speed * t, std::max(0.0f, gap - 1.0f));
        // Steeper the deeper: running past one foe must never look better than
        // standing between two.
        if (d < foe.keepOut) {
            const float depth = (foe.keepOut - d) / foe.keepOut;
            cost += 20.0f + 60.0f * depth + 200.0f * depth * depth;
        } else if (d < foe.keepOut + tuning.keepOutMargin)
            cost += 2.0f * (foe.keepOut + tuning.keepOutMargin - d) / tuning.keepOutMargin;
    }
    for (const Sleeper& sleeper : s.sleepers) {
        const float d = glm::length(q - ground(sleeper.position));
        const float wake = sleeper.wakeRange + tuning.wakeSafety;
        if (d < wake)
            cost += 15.0f + 30.0f * (wake - d) / std::max(wake, 1.0f);
        else if (d < wake + tuning.wakeMargin)
            cost += (wake + tuning.wakeMargin - d) / tuning.wakeMargin;
    }
    for (const glm::vec3& o : s.obstacles) {
        const float d = glm::length(q - ground(o));
        if (d < tuning.obstacleDistance) cost += 10.0f * (tuning.obstacleDistance - d);
    }
    for (const glm::vec3& h : s.hazards) {
        const float d = glm::length(q - ground(h));
        if (d < tuning.hazardDistance)
            cost += 40.0f + 80.0f * (tuning.hazardDistance - d) / tuning.hazardDistance;
    }
    // The edges, and doubly the corners, are where a retreat ends; with nothing
    // coming they matter little.
    const float edgeWeight = s.foes.empty() ? 1.0f : 6.0f;
    auto edge = [&](float p, float low, float high) {
        const float inside = std::min(p - low, high - p);
        if (inside >= tuning.wallBand) return 0.0f;
        const float depth = (tuning.wallBand - inside) / tuning.wallBand;
        return edgeWeight * depth * depth;
    };
    cost += edge(q.x, s.arenaMin.x, s.arenaMax.x) + edge(q.y, s.arenaMin.y, s.arenaMax.y);
    if (!s.hasStandPoint && s.hasTarget) {
        const float d = glm::length(q - ground(s.target));
        if (d < s.nearest) cost += 1.5f * (s.nearest - d);
        if (d > s.farthest) cost += 0.8f * (d - s.farthest);
    }
    return cost;
}

// How near an enemy shot comes to a player walking this way, and how soon.
float shotCost(const Situation& s, const Tuning& tuning, const glm::vec2& walk) {
    float cost = 0.0f;
    const glm::vec2 here = ground(s.position);
    for (const Shot& shot : s.shots) {
        const glm::vec2 r = here - ground(shot.position);
        const glm::vec2 w = walk - ground(shot.velocity);
        const float w2 = glm::dot(w, w);
        const float t =
            w2 > 1e-6f ? std::clamp(-glm::dot(r, w) / w2, 0.0f, tuning.shotHorizon) : 0.0f;
        const float miss = glm::length(r + w * t);
        if (miss < tuning.shotClearance)
            cost += 30.0f * (tuning.shotClearance - miss) / tuning.shotClearance *
                    (1.0f - 0.5f * t / tuning.shotHorizon);
    }
    return cost;
}

glm::vec2 clampToArena(const Situation& s, const glm::vec2& q) {
    return glm::clamp(q, s.arenaMin, s.arenaMax);
}

}  // namespace

float walkCost(const Situation& s, const glm::vec2& direction, const Tuning& tuning) {
    const glm::vec2 here = ground(s.position);
    const glm::vec2 velocity = direction * tuning.runSpeed;
    float cost = shotCost(s, tuning, velocity);
    // A walk to a stand point stops there: it is judged by how near it comes, and by
    // where the player then stands, not by a run on past it.
    float stop = tuning.horizons[2];
    if (s.hasStandPoint) {
        const glm::vec2 to = ground(s.standPoint) - here;
        const float v2 = glm::dot(velocity, velocity);
        stop = v2 > 1e-6f ? std::clamp(glm::dot(to, velocity) / v2, 0.0f, stop) : 0.0f;
        float weights = 0.0f;
        for (float w : tuning.horizonWeights) weights += w;
        cost += weights * glm::length(to - velocity * stop);
    }
    for (int k = 0; k < 3; ++k) {
        const float t = tuning.horizons[k];
        const glm::vec2 q = clampToArena(s, here + velocity * std::min(t, stop));
        cost += tuning.horizonWeights[k] * placeCost(s, tuning, q, t);
        // A shot from where the player will soon stand must have a clear way (a stand
        // point was chosen with one).
        if (k == 1 && s.hasTarget && !s.hasStandPoint &&
            lineBlocked({q.x, 0.0f, q.y}, s.target, s.cover))
            cost += 2.0f * tuning.blockedCost;
    }
    cost += tuning.turnCost * 0.5f * glm::length(direction - s.lastWalk);
    return cost;
}

namespace {

// The situation with only what some walk could reach within the horizon: the scene
// holds a whole wave of idle enemies, and most stand too far to matter.
Situation withinReach(const Situation& s, const Tuning& tuning) {
    const glm::vec2 here = ground(s.position);
    const float reach = tuning.runSpeed * tuning.horizons[2];
    auto far = [&](const glm::vec3& p, float range) {
        return glm::length(ground(p) - here) >= reach + range;
    };
    auto dropIf = [](auto& items, auto beyond) {
        items.erase(std::remove_if(items.begin(), items.end(), beyond), items.end());
    };
    Situation out = s;  // the foes and shots are few, and they move: all are kept
    dropIf(out.sleepers, [&](const Sleeper& z) {
        return far(z.position, z.wakeRange + tuning.wakeSafety + tuning.wakeMargin);
    });
    dropIf(out.obstacles, [&](const glm::vec3& o) { return far(o, tuning.obstacleDistance); });
    dropIf(out.hazards, [&](const glm::vec3& h) { return far(h, tuning.hazardDistance); });
    // Cover matters where it can stand between a reachable place and the target.
    if (s.hasTarget && !s.hasStandPoint) {
        const float span = glm::length(ground(s.target) - here) + reach;
        dropIf(out.cover, [&](const Blocker& b) {
            return glm::length(ground(b.position) - here) >= span + b.radius;
        });
    } else {
        out.cover.clear();
    }
    return out;
}

}  // namespace

glm::vec2 planWalk(const Situation& all, const Tuning& tuning) {
    const Situation s = withinReach(all, tuning);
    glm::vec2 best{0.0f};
    float bestCost = walkCost(s, best, tuning);
    const int n = std::max(tuning.directions, 4);
    for (int i = 0; i < n; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
        const glm::vec2 direction{std::sin(a), std::cos(a)};
        // A slow walk settles on a place a full one would overshoot.
        for (float pace : {1.0f, tuning.slowPace}) {
            const float cost = walkCost(s, direction * pace, tuning);
            if (cost < bestCost) {
                best = direction * pace;
                bestCost = cost;
            }
        }
    }
    return best;
}

}  // namespace game::autopilot
