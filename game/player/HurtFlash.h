#pragma once
// Hurt feedback: when the player's HP drops, the screen flashes red and a glow along the screen
// edge shows where the hit came from (ahead is the top edge, behind the bottom): a soft light
// centred on the border, long along that edge, so it reads as coming from off screen rather
// than as a thing on it, and a panel in front of one part of the edge hides little. Sits on the
// collider tagged "PLAYER", where the contacts of whatever hurts the player arrive; the HP
// is read from PlayerCtrl on "Tavi".
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "game/player/PlayerCtrl.h"

namespace game {

class HurtFlash : public sb::Component {
    SB_COMPONENT(HurtFlash)
  public:
    sb::Ref<sb::Image> Flash;    // full-screen tint; its colour's alpha is driven here
    sb::Ref<sb::Image> Marker;   // the edge glow (shape Glow), anchored at the screen's centre
    float maxAlpha = 0.45f;      // of the flash at the moment of the hit (the marker: 1)
    float duration = 0.5f;       // seconds both take to fade
    float glowLength = 900.0f;   // canvas units the glow runs along its edge
    float glowDepth = 230.0f;    // canvas units it reaches into the screen
    float contactMemory = 0.1f;  // seconds a contact counts as the cause of a drop in HP

    void onStart() override;
    void onContact(const sb::Contact& contact) override;
    void onUpdate() override;

    // The glow for a hit from a direction given in the camera's terms (x to its right, y
    // ahead of it, on the ground), in canvas units from the screen's centre: its centre is
    // where that direction leaves a canvas of this size, and it lies along that edge (at a
    // corner it is as long one way as the other).
    struct EdgeGlow {
        glm::vec2 centre{0.0f};
        glm::vec2 size{0.0f};
    };
    static EdgeGlow edgeGlow(glm::vec2 direction, glm::vec2 canvasSize, float length, float depth);

  private:
    void show(float amount);
    void placeMarker();

    sb::Ref<PlayerCtrl> player_;  // on "Tavi", found at start
    float lastHP_ = 0.0f;
    float left_ = 0.0f;           // seconds of the flash still to fade
    glm::vec3 source_{0.0f};      // where the last contact came from, world
    float sinceContact_ = 1e9f;   // seconds since it
    bool haveDirection_ = false;  // the present flash has a direction to show
};

}  // namespace game
