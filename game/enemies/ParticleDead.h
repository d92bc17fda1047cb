#pragma once
// Ends an effect: removes its object once its particle system and the systems
// below it have no live particles left and will emit no more. A looping system
// never ends, and an object without a particle system is never removed.
#include "engine/core/Component.h"
#include "engine/world/ParticleSystem.h"

namespace game {

class ParticleDead : public sb::Component {
    SB_COMPONENT(ParticleDead)
  public:
    void onStart() override;
    void onUpdate() override;

  private:
    sb::Ref<sb::ParticleSystem> ps;  // the object's own, found at start
};

}  // namespace game
