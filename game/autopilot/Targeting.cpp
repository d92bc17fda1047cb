/*
 * Picks the enemy to fire at by turning everything into distance: the ground distance to each
 * candidate plus penalties in the same units, lowest total first. The line test that supplies the
 * blocked penalty also serves the stand point and walk searches.
 */
#include "game/autopilot/Targeting.h"

namespace game::autopilot {

namespace {

glm::vec2 ground(const glm::vec3& v) {
    return {v.x, v.z};
}

}  // namespace

bool lineBlocked(const glm::vec3& from, const glm::vec3& to, const std::vector<Blocker>& blockers,
                 float shotRadius) {
    const glm::vec2 a = ground(from);
    const glm::vec2 b = ground(to);
    const glm::vec2 ab = b - a;
    const float length2 = glm::dot(ab, ab);
    // With both ends on one spot nothing can stand between, and the division by length2 would
    // fail.
    if (length2 <= 0.0f) return false;
    for (const Blocker& blocker : blockers) {
        const glm::vec2 p = ground(blocker.position);
        // Only what stands between: a crate the target leans on from behind, or cover at
        // the player's back, is not in the shot's way.
        const float t = glm::dot(p - a, ab) / length2;
        if (t <= 0.0f || t >= 1.0f) continue;
        // For a shot from (0, 0) to (0, 10), a blocker at (0.8, 4) has t = 0.4 and lies 0.8 off
        // the line; radius 0.5 plus 0.45 makes 0.95, so it blocks.
        if (glm::length(p - (a + t * ab)) < blocker.radius + shotRadius) return true;
    }
    return false;
}

int chooseTarget(const glm::vec3& player, const std::vector<Candidate>& candidates,
                 const std::vector<Blocker>& blockers, int kept, const TargetTuning& tuning) {
    int best = -1;
    float bestScore = 0.0f;
    for (int i = 0; i < static_cast<int>(candidates.size()); ++i) {
        const Candidate& c = candidates[static_cast<size_t>(i)];
        float score = glm::length(ground(c.position) - ground(player));
        if (!c.threat) score += tuning.harmlessPenalty;
        if (!c.awake) score += tuning.asleepPenalty;
        if (lineBlocked(player, c.position, blockers, tuning.shotRadius))
            score += tuning.blockedPenalty;
        if (i == kept) score -= tuning.retargetMargin;
        // The first candidate is taken whatever its score, since the kept one can fall below zero;
        // on a tie the earlier index stays.
        if (best < 0 || score < bestScore) {
            best = i;
            bestScore = score;
        }
    }
    return best;
}

}  // namespace game::autopilot
