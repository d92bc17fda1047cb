#pragma once
// On the enemy shield: it stands 5 s from its first frame, whatever hits it, and
// rings each time a player bullet strikes it (the bullet bursts by its own code).
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace game {

class ShieldDestroy : public sb::Component {
    SB_COMPONENT(ShieldDestroy)
  public:
    sb::AudioClipRef sfx;         // a player bullet striking the shield
    sb::Ref<sb::AudioSource> AS;  // plays sfx

    void onStart() override;
    void onContact(const sb::Contact& contact) override;
};

}  // namespace game
