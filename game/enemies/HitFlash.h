#pragma once
// Hit feedback: the enemy's meshes flash toward a bright colour for a moment each time a
// player's shot touches it, so a hit reads even in the middle of a crowd. Sits beside the
// enemy's collider (contacts reach the object that carries it).
#include <vector>

#include "engine/core/Component.h"
#include "engine/world/MeshRenderer.h"

namespace game {

class HitFlash : public sb::Component {
    SB_COMPONENT(HitFlash)
  public:
    sb::Color color{1.0f, 1.0f, 1.0f, 1.0f};  // what the meshes turn toward
    float strength = 0.8f;                    // 0..1, the pull toward color at the hit
    float duration = 0.12f;                   // seconds the flash takes to fade

    void onStart() override;
    void onContact(const sb::Contact& contact) override;
    void onUpdate() override;

  private:
    void apply(float amount);

    std::vector<sb::Ref<sb::MeshRenderer>> meshes_;  // of the object and below, at start
    float left_ = 0.0f;                              // seconds of flash still to fade
};

}  // namespace game
