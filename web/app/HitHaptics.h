#pragma once
// What the phone's buzzer says during play: a short buzz when the player's HP drops (a hit
// taken) and a shorter one when the shield goes up. It watches the game from outside, as a
// player would, and changes nothing in it: the HP of the PlayerCtrl on "Tavi" and whether the
// character's "Shield" is up, once a frame.
#include "engine/core/Handle.h"

namespace sb {

class GameObject;
class Scene;

inline constexpr int kHitBuzzMs = 60;
inline constexpr int kShieldBuzzMs = 25;

class HitHaptics {
  public:
    // Milliseconds to buzz for what happened since the last frame, or 0. A new scene is
    // looked at first, never felt: loading into a game is no hit.
    int update(Scene* scene);

  private:
    const Scene* scene_ = nullptr;
    Ref<GameObject> tavi_;
    Ref<GameObject> shield_;
    float lastHp_ = 0.0f;
    bool shieldUp_ = false;
};

}  // namespace sb
