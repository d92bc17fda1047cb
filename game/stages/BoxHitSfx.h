#pragma once
// The knock of a player's shot striking a stage box; the break itself sounds from the break
// effect (SpawnSfx), so the fifth hit is heard as both.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace game {

class BoxHitSfx : public sb::Component {
    SB_COMPONENT(BoxHitSfx)
  public:
    sb::AudioClipRef sfx;
    sb::Ref<sb::AudioSource> AS;  // plays sfx

    void onContact(const sb::Contact& contact) override;
};

}  // namespace game
