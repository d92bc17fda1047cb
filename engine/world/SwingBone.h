#pragma once
// A bone that hangs and swings: a rigid link of a hair or tail chain, held by a ball joint to
// the bone above it (the parent object's SwingBone) or, at the top of the chain, to the parent
// object itself, which code or animation moves. Gravity, drag, the joint's limits and pushes
// from code (addForce) move it; the scene's SwingBones steps every chain at the physics rate
// and writes each bone's pose to its transform.
//
// The joint is made at the first physics step after the bone is switched on, in the pose it
// stands in then (its rest pose), and made again when the bone above it changes; the limits,
// anchor and axis are read then, mass, inertia, drag and gravity at every step. The bone
// moves with its parent object between steps, like any child: a character that walks or is
// put somewhere else carries its hair along, and the swing comes from gravity and pushes.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/world/SwingChain.h"

namespace sb {

class SwingBone : public Component {
    SB_COMPONENT(SwingBone)
  public:
    float mass = 0.05f;         // kg
    float inertia = 0.005f;     // kg m^2 about the bone's centre (its position), on every axis
    float drag = 0.0f;          // 1/s: v *= 1 / (1 + drag * dt) per step
    float angularDrag = 0.05f;  // 1/s, the same rule for the turn
    bool useGravity = true;
    float swingLimit = 45.0f;          // degrees the bone may lean away from its rest direction
    float twistLimit = 30.0f;          // degrees each way about its axis
    glm::vec3 anchor{0.0f};            // the joint's pivot, in this object's own axes, metres
    glm::vec3 axis{1.0f, 0.0f, 0.0f};  // the bone's axis, in its own axes: it twists about it

    // A force in continuous-force mode: it acts during the next physics step only, so F on
    // mass m leaves with F * 0.02 / m.
    void addForce(const glm::vec3& force) { force_ += force; }
    glm::vec3 velocity() const { return velocity_; }  // m/s, world axes
    bool isJoined() const { return joined_; }

    [[nodiscard]] bool checkLoaded(std::string& err) const override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    friend class SwingBones;
    glm::vec3 velocity_{0.0f};
    glm::vec3 spin_{0.0f};  // rad/s, world axes
    glm::vec3 force_{0.0f};
    swing::LinkShape joint_;
    const SwingBone* jointParent_ = nullptr;  // the bone above when the joint was made
    bool joined_ = false;
    // At the top of a chain: where the parent object stood at the last step.
    swing::Pose anchorBefore_;
    bool anchorSeen_ = false;
};

}  // namespace sb
