#pragma once
// Plays the game through the on-screen controls, as a player's fingers would: it
// reads the running scene (where things are, which are alive, the player's HP) and
// each frame queues touches on "Joystick", "CameraJoystick", "AttackButton",
// "ShieldButton" and clicks on "TitleButton" / "RestartButton". It never writes a
// game field or calls a game operation.
//
// On "Title" it clicks the title button. In "Ingame" it fights the enemies that have
// seen it, shooters first, keeping beyond their reach; when none is awake it shoots the
// idle enemy it can reach a fighting range from soonest, and whoever else sees it there
// comes too. It breaks a box from a normal fighting range, and fights the boss from
// outside its rings of energy balls, taking on the guards as they come (each wave of them
// that falls brings the next). Each frame it picks the walk that keeps it out of
// reach, off the edges and corners, off floor warnings and out of enemy shots' way
// (WalkPlanner); it turns to the target with the camera stick, presses attack when
// the target is ahead and the gun is ready, and raises the shield when a shooter
// closes in, a shot is about to pass within reach, or a warning is under it. After
// a game over it clicks restart; on "Ending" it waits for the game to return to
// "Title".
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/input/VirtualFinger.h"
#include "game/autopilot/PlayerModel.h"
#include "game/autopilot/StandPoint.h"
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
    sb::Ref<sb::GameObject> playerShield;     // the shield's collider: active while it is up
    sb::Ref<sb::GameObject> camera;           // "Main Camera", under the rig
    std::vector<autopilot::Blocker> scenery;  // pillars and crates: they stop shots
    std::vector<glm::vec3> obstacles;         // the same, to walk round
    glm::vec2 arenaMin{-1e9f};                // where the character can walk, x and z
    glm::vec2 arenaMax{1e9f};

    // Looks everything up again if the scene's objects are not the cached ones.
    void refresh(const sb::Scene& scene);
};

// Where the autopilot last chose to stand, and for what: choosing takes a search over
// the arena, so a choice is kept while its target stands and the idle enemies stay
// as they were, for up to a second.
struct StandPlan {
    sb::Ref<sb::GameObject> target;
    glm::vec3 point{0.0f};
    bool found = false;
    size_t sleepers = 0;  // idle enemies when it was chosen
    double at = -1e9;     // game seconds when it was chosen
};

// How fast an awake enemy has really been coming: one held up behind a crate or in a
// crowd is not the threat its running speed says.
struct TrackedFoe {
    const sb::GameObject* object = nullptr;  // compared, never followed
    glm::vec3 at{0.0f};
    float speed = 0.0f;  // units/s on the ground, smoothed over a few frames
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
    // Shield when a shooter or minion comes within a unit and a half of its reach, or
    // an enemy shot is about to pass within reach, or the player stands this near (units)
    // a floor warning, where an energy ball will come down. The shield lasts 5 s, then
    // needs 10 to re-arm.
    static constexpr float kShieldHazardRange = 3.5f;  // units
    // Seconds of game time between two surveys of the scene and choices of walk: a walk
    // is judged two seconds ahead, so a fresh one each frame at 60 or 90 frames a second
    // changes nothing but the cost. At 30 frames a second it is still chosen every frame.
    static constexpr double kReplanSeconds = 1.0 / 40.0;

    // The expert plays as described above; the other models play as people do
    // (PlayerModel), each game the same for the same seed.
    explicit Autopilot(PilotModel model = PilotModel::Expert, std::uint32_t seed = 1);

    // Makes this autopilot the engine's frame input; it must outlive the engine's
    // frames, or be detached.
    void attach(sb::Engine& engine);
    static void detach(sb::Engine& engine);

    // Queues this frame's touches (the frame input calls it).
    void frame(sb::Engine& engine);

  private:
    void playIngame(sb::Scene& scene);
    // A player model's frame: what the screen shows goes in, the fingers follow its choice.
    void playAsModel(sb::Scene& scene, sb::GameObject& rig, float hp);
    void clickWhenDue(const char* element);
    // Lifts every finger whose element went away (a scene change, a game over).
    void dropLostFingers();
    void liftAll();
    // Pushes a stick by fraction of its travel (clamped to 1); with no push the finger
    // stays down at the centre, since lifting would let the knob glide home and keep
    // turning or walking on the way.
    void deflect(sb::input::VirtualFinger& f, const glm::vec2& fraction);

    sb::input::VirtualFinger move_{kMoveFinger, "Joystick"};
    sb::input::VirtualFinger camera_{kCameraFinger, "CameraJoystick"};
    sb::input::VirtualFinger attack_{kAttackFinger, "AttackButton"};
    sb::input::VirtualFinger shield_{kShieldFinger, "ShieldButton"};
    sb::input::VirtualFinger click_{kClickFinger, ""};
    sb::input::ElementLocator locate_;     // the controls of the running scene
    std::vector<sb::TouchEvent> touches_;  // this frame's, queued at its end
    SceneCache cache_;
    sb::Ref<sb::GameObject> focus_;  // the enemy under fire
    StandPlan plan_;
    std::vector<TrackedFoe> tracked_;  // last frame's awake enemies
    double clock_ = 0.0;               // game seconds this autopilot has played
    double lastClick_ = -1e9;
    double lastPlan_ = -1e9;          // game seconds when the scene was last surveyed
    autopilot::Situation situation_;  // what that survey saw
    bool danger_ = false;             // and whether it called for the shield
    glm::vec2 lastWalk_{0.0f};        // the walk of the last frame, on the ground
    PlayerModel model_;
    sb::Ref<sb::GameObject> modelGame_;  // the "Tavi" of the game the model plays
};

}  // namespace game
