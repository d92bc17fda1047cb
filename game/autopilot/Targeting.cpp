#include "game/autopilot/Targeting.h"

#include <algorithm>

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
    for (const Blocker& blocker : blockers) {
        const glm::vec2 p = ground(blocker.position);
        const float t =
            length2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
        if (glm::length(p - (a + t * ab)) < blocker.radius + shotRadius) return true;
    }
    return false;
}

float flankSign(const glm::vec3& player, const glm::vec3& target,
                const std::vector<Blocker>& blockers, float shotRadius) {
    const glm::vec2 a = ground(player);
    const glm::vec2 ab = ground(target) - a;
    float nearest = 1e9f;
    float sign = 0.0f;
    for (const Blocker& blocker : blockers) {
        if (!lineBlocked(player, target, {blocker}, shotRadius)) continue;
        const glm::vec2 ap = ground(blocker.position) - a;
        const float along = glm::length(ap);
        if (along >= nearest) continue;
        nearest = along;
        const float side = ab.x * ap.y - ab.y * ap.x;  // > 0: the blocker is on the left
        sign = side > 0.0f ? -1.0f : 1.0f;
    }
    return sign;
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
        if (best < 0 || score < bestScore) {
            best = i;
            bestScore = score;
        }
    }
    return best;
}

}  // namespace game::autopilot
