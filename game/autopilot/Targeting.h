#pragma once
// Which enemy the autopilot fires at: the nearest one that can hurt, unless a shot
// at it would end on a raised enemy shield or a pillar or crate. Pure functions of
// positions, so they can be checked without a scene.
#include <glm/glm.hpp>
#include <vector>

namespace game::autopilot {

struct Candidate {
    glm::vec3 position{0.0f};
    bool threat = true;  // fires or bursts on the player; shield bearers only block
    bool awake = true;   // has seen the player: an idle one waits where it stands
};

// Something a shot stops on, on the ground plane: a raised enemy shield, a pillar, a crate.
struct Blocker {
    glm::vec3 position{0.0f};
    float radius = 0.5f;
};

struct TargetTuning {
    // A shield bearer is worth as much as a shooter this much nearer (units): its
    // shield only blocks, and its body takes twice the hits.
    float harmlessPenalty = 8.0f;
    // An enemy that has not seen the player yet is left for later: one shot wakes
    // it, and the fewer chase the player at once the fewer fire at it.
    float asleepPenalty = 6.0f;
    // A blocked line of fire is worth this much distance: still chosen when nothing
    // else is left, since shields drop after 5 s.
    float blockedPenalty = 30.0f;
    // The one under fire stays the target until another scores this much better, so
    // shots are not spread thin.
    float retargetMargin = 3.0f;
    // How wide a shot's way is: its own radius, and the muzzle's 0.3 to the right of the
    // character's middle, on either side since the aim is at the middle.
    float shotRadius = 0.45f;
};

// Whether a shot from `from` to `to` passes within a blocker's reach on the way.
bool lineBlocked(const glm::vec3& from, const glm::vec3& to, const std::vector<Blocker>& blockers,
                 float shotRadius = TargetTuning{}.shotRadius);

// The index of the candidate to fire at, or -1 when there is none; `kept` is the
// one under fire (or -1).
int chooseTarget(const glm::vec3& player, const std::vector<Candidate>& candidates,
                 const std::vector<Blocker>& blockers, int kept, const TargetTuning& tuning = {});

}  // namespace game::autopilot
