#pragma once
// Keeps the player's body out of solid scenery: pillars, crates, stage boxes. The movement
// controller moves the character by its transform and tests no collisions, and the body is
// kinematic, so nothing else would stop it. After the frame's moves this pushes the character
// back out of every static collider its body overlaps, along the ground only; on open floor
// it changes nothing, so the walking speeds stay what they are.
#include "engine/core/Component.h"
#include "engine/physics/Collider.h"

namespace game {

class SceneryResolve : public sb::Component {
    SB_COMPONENT(SceneryResolve)
  public:
    sb::Ref<sb::CapsuleCollider> Body;  // the character's body collider

    void onLateUpdate() override;
};

}  // namespace game
