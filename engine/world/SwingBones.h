#pragma once
// The scene's swinging bones (SwingBone): each physics step, after the components' own steps,
// every chain is read from the bones' transforms, stepped and written back, parents first.
#include <vector>

#include "engine/core/SceneService.h"
#include "engine/world/SwingChain.h"

namespace sb {

class SwingBone;

class SwingBones : public SceneService {
  public:
    // Sub-steps of each physics step. Four keep the braid's swing nearest the rigid-body chain
    // it had before (bench_idle_ingame --sway, compared by bench/game/idle_bones.py: every bone
    // within 35 mm of it, 13 mm on average); two gave 47 mm and eight, stiffer joints, 104 mm.
    static constexpr int kSubsteps = 4;
    // The top of a chain hangs from its parent object as from a body moving the way the object
    // moved since the last step: the chain is carried with the object and led on by that move,
    // as a joint to a moving body drags what hangs from it. This much of the move leads.
    static constexpr float kAnchorLead = 1.0f;
    // A parent object that moved farther than this in one step (metres) was put somewhere
    // else, not moved: the chain is carried there and not flung on.
    static constexpr float kTeleportDistance = 0.5f;

    void add(SwingBone& bone);
    void remove(SwingBone& bone);
    void onPhysicsStep(float dt) override;

    // The links as the last step left them, parents first, each chain's positions taken from
    // the place it hangs from (tests, benchmarks).
    const std::vector<swing::Link>& links() const { return links_; }

  private:
    void order();

    std::vector<SwingBone*> bones_;  // switched on, in no order
    bool ordered_ = false;
    // bones_ with parents first, and the link of each.
    std::vector<SwingBone*> chain_;
    std::vector<swing::Link> links_;
    std::vector<glm::vec3> origins_;  // where each link's chain hangs from, world
};

}  // namespace sb
