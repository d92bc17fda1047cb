#pragma once
// The clang of a player's shot striking an enemy (or the boss). A dead body is a trigger
// and gets no contacts, so only hits on the living sound.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace game {

class EnemyHitSfx : public sb::Component {
    SB_COMPONENT(EnemyHitSfx)
  public:
    sb::AudioClipRef sfx;
    sb::Ref<sb::AudioSource> AS;  // plays sfx

    void onContact(const sb::Contact& contact) override;
};

}  // namespace game
