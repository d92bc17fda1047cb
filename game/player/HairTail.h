#pragma once
// Makes a hair or tail bone lag behind its parent: each physics step the bone's
// body is pushed against the parent's movement since the last step. The joint to
// the parent and gravity, set up in the scene, bring it back. The body is the
// bone's SwingBone (a link of a swinging chain) or, failing that, its Rigidbody.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/Rigidbody.h"
#include "engine/world/SwingBone.h"

namespace game {

class HairTail : public sb::Component {
    SB_COMPONENT(HairTail)
  public:
    float power = 0.0f;       // force per unit of the parent's displacement
    float clampDist = 0.03f;  // largest displacement per step that counts, world units

    void onStart() override;
    void onPhysicsStep() override;

  private:
    sb::Ref<sb::GameObject> parentTransform;
    sb::Ref<sb::Rigidbody> boneRigidbody;
    sb::Ref<sb::SwingBone> boneLink;          // the bone's body when it swings in a chain
    glm::vec3 prevFrameParentPosition{0.0f};  // parent's world position at the last step
};

}  // namespace game
