#pragma once
// Joins this object's Rigidbody to the body of a parent bone with a cone-twist
// joint: the hair and tail bones hang from each other through these.
//
// The joint is made at the first physics step after both bodies exist, in the
// pose they stand in then (their rest pose), and made again whenever one of the
// two bodies had to be rebuilt. Switching the component off removes the joint.
#include "engine/core/Component.h"
#include "engine/physics/BodyId.h"

namespace sb {

class Rigidbody;

class BoneJoint : public Component {
    SB_COMPONENT(BoneJoint)
  public:
    Ref<Rigidbody> connectedBody;      // the parent bone
    float swingLimit = 45.0f;          // degrees the bone may swing away from its rest direction
    float twistLimit = 30.0f;          // degrees each way about the bone's axis
    glm::vec3 anchor{0.0f};            // pivot, in this object's own axes, metres
    glm::vec3 axis{1.0f, 0.0f, 0.0f};  // twist axis, in this object's own axes
    glm::vec3 swingAxis{0.0f, 1.0f, 0.0f};  // first swing axis, in this object's own axes

    bool isJoined() const;

    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void onPhysicsStep() override;

  private:
    void join();
    void release();

    physics::JointId joint_;
    physics::BodyId child_;  // the bodies the joint was made for
    physics::BodyId parent_;
    bool started_ = false;
};

}  // namespace sb
