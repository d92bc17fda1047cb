#pragma once
// Plays the game through the on-screen controls, as a player's fingers would: it
// reads the running scene (where things are, which are alive, the player's HP) and
// each frame queues touches on "Joystick", "CameraJoystick", "AttackButton",
// "ShieldButton" and clicks on "TitleButton" / "RestartButton". It never writes a
// game field or calls a game operation.
//
// On "Title" it clicks the title button; in "Ingame" it fires at the nearest
// enemy that shoots and has seen it, leaving shield bearers, idle enemies and
// targets behind a raised enemy shield or cover for later (else the standing stage
// box, else the boss); it circles a blocked target until the line clears, walks in
// from afar, backs off from enemies that come close, keeps out of idle enemies'
// sight while others fight, steps off the boss's floor warnings, holds attack while
// the target is ahead and raises the shield when it is ready and a shooter, a shot
// or a warning is near; after a game over it clicks restart. On "Ending" it waits
// for the game to return to "Title".
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/view/VirtualFinger.h"
#include "game/autopilot/Steering.h"
#include "game/autopilot/Targeting.h"

namespace sb {
class Engine;
class GameObject;
class Input;
class Scene;
}  // namespace sb

namespace game {

// What the autopilot looks up once per game instead of every frame: the scene
// holds hundreds of objects, and a search by name walks them all. A reload
// (restart) makes new objects, so a stale Ref shows that it must be looked up anew.
struct SceneCache {
    sb::Ref<sb::GameObject> rig;              // "PlayerCharacter"
    sb::Ref<sb::GameObject> tavi;             // "Tavi": the player's vitals
    sb::Ref<sb::GameObject> attackButton;     // "AttackButton"
    sb::Ref<sb::GameObject> shieldButton;     // "ShieldButton"
    sb::Ref<sb::GameObject> restartButton;    // shown with the game-over interface
    std::vector<autopilot::Blocker> scenery;  // pillars and crates: they stop shots
    std::vector<glm::vec3> obstacles;         // the same, to walk round

    // Looks everything up again if the scene's objects are not the cached ones.
    void refresh(const sb::Scene& scene);
};

class Autopilot {
  public:
    // Finger ids far from a touch screen's (0 and up), the mouse's (-1) and the
    // keyboard and gamepad's virtual fingers (-1000001 and on).
    static constexpr long long kMoveFinger = -2000001;
    static constexpr long long kCameraFinger = -2000002;
    static constexpr long long kAttackFinger = -2000003;
    static constexpr long long kShieldFinger = -2000004;
    static constexpr long long kClickFinger = -2000005;

    // Seconds between two clicks on the same menu button: a scene change takes a
    // second after the title click, and a second click must not land on the next scene.
    static constexpr float kClickInterval = 2.0f;
    // Seconds between changes of sidestep direction.
    static constexpr float kStrafePeriod = 2.5f;
    // Shield when a shooter or minion is this near (units): shooters fire from
    // within 3.5 (4.7 for type 3), and the shield lasts 5 s then needs 10 to re-arm...
    static constexpr float kShieldEnemyRange = 5.5f;
    // ...or an enemy shot is...
    static constexpr float kShieldShotRange = 6.0f;
    // ...or a floor warning, where an energy ball will come down.
    static constexpr float kShieldHazardRange = 3.5f;

    // Makes this autopilot the engine's frame input; it must outlive the engine's
    // frames, or be detached.
    void attach(sb::Engine& engine);
    static void detach(sb::Engine& engine);

    // Queues this frame's touches (the frame input calls it).
    void frame(sb::Engine& engine);

  private:
    void playIngame(sb::Scene& scene);
    void clickWhenDue(const char* element);
    // Lifts every finger whose element went away (a scene change, a game over).
    void dropLostFingers();
    void liftAll();
    // Pushes a stick by fraction of its travel (clamped to 1); with no push the finger
    // stays down at the centre, since lifting would let the knob glide home and keep
    // turning or walking on the way.
    void deflect(sb::view::VirtualFinger& f, const glm::vec2& fraction);

    sb::view::VirtualFinger move_{kMoveFinger, "Joystick"};
    sb::view::VirtualFinger camera_{kCameraFinger, "CameraJoystick"};
    sb::view::VirtualFinger attack_{kAttackFinger, "AttackButton"};
    sb::view::VirtualFinger shield_{kShieldFinger, "ShieldButton"};
    sb::view::VirtualFinger click_{kClickFinger, ""};
    sb::view::ElementLocator locate_;      // the controls of the running scene
    std::vector<sb::TouchEvent> touches_;  // this frame's, queued at its end
    SceneCache cache_;
    sb::Ref<sb::GameObject> focus_;  // the enemy under fire
    double clock_ = 0.0;             // game seconds this autopilot has played
    double lastClick_ = -1e9;
};

}  // namespace game
