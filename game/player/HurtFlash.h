#pragma once
// Hurt feedback: when the player's HP drops, the screen flashes red and a glow at the screen
// edge shows where the hit came from (ahead is the top edge, behind the bottom). Sits on the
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
    sb::Ref<sb::Image> Marker;   // the edge glow, anchored at the screen's centre
    float maxAlpha = 0.45f;      // of the flash at the moment of the hit (the marker: 1)
    float duration = 0.5f;       // seconds both take to fade
    float edgeInset = 0.0f;      // canvas units from the edge to the marker's centre
    float contactMemory = 0.1f;  // seconds a contact counts as the cause of a drop in HP

    void onStart() override;
    void onContact(const sb::Contact& contact) override;
    void onUpdate() override;

    // The marker's offset from the screen's centre, in canvas units, for a hit from a
    // direction given in the camera's terms (x to its right, y ahead of it, on the ground):
    // on the ellipse through the edges' midpoints of a canvas of this size.
    static glm::vec2 edgePoint(glm::vec2 direction, glm::vec2 canvasSize, float inset);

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
