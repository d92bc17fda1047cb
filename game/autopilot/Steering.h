#pragma once
// The autopilot's stick maths: from where the player stands and looks, what it
// aims at and where the enemies are, how far to push each stick and whether to
// press the attack button. Pure functions of the situation, so they can be
// checked without a scene.
#include <glm/glm.hpp>
#include <vector>

#include "game/autopilot/Targeting.h"

namespace game::autopilot {

// An enemy that has seen the player and comes at it.
struct Foe {
    glm::vec3 position{0.0f};
    float speed = 2.0f;    // how fast it runs at the player, units/s
    float keepOut = 6.0f;  // the player keeps at least this far from it
};

// An enemy that has not seen the player: it stays put until the player comes nearer
// than its wake range, or shoots it.
struct Sleeper {
    glm::vec3 position{0.0f};
    float wakeRange = 8.0f;
};

// An enemy shot or barrage bullet in flight.
struct Shot {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
};

// What the player sees this frame, on the ground plane (y is ignored).
struct Situation {
    glm::vec3 position{0.0f};             // the character (the rig's origin)
    glm::vec3 forward{0.0f, 0.0f, 1.0f};  // the rig's forward axis: where it walks and shoots
    bool hasTarget = false;
    glm::vec3 target{0.0f};
    float targetRadius = 0.5f;  // how wide a miss still hits, units
    // The distance the player wants from the target: a chaser is shot from far enough
    // to back away, an idle enemy from just outside its wake range, a box from beyond
    // where its wave wakes.
    float nearest = 0.0f;
    float farthest = 1e9f;
    float standOff = 0.0f;  // hold fire nearer than this (a box broken too near)
    // Where to stand for a target that does not move (a box, the boss): walked to from
    // anywhere, where a distance band alone can leave the player in a corner.
    bool hasStandPoint = false;
    glm::vec3 standPoint{0.0f};
    std::vector<Foe> foes;  // awake enemies: shooters, shield bearers, minions
    std::vector<Sleeper> sleepers;
    std::vector<glm::vec3> obstacles;  // pillars and crates: walked round, not into
    std::vector<glm::vec3> hazards;    // the boss's floor warnings and energy balls
    std::vector<Shot> shots;           // enemy shots that can still hurt
    std::vector<Blocker> cover;        // what stops the player's shot at the target
    glm::vec2 arenaMin{-1e9f};         // the walkable rectangle, x and z
    glm::vec2 arenaMax{1e9f};
    glm::vec2 lastWalk{0.0f};  // last frame's walk (x, z): kept unless another is clearly better
    bool gunReady = true;      // a press now fires at once
};

struct Decision {
    float turn = 0.0f;     // camera stick, fraction of its travel; + turns the rig about +y
    glm::vec2 move{0.0f};  // movement stick, fraction of travel: x along the rig's x, y forward
    glm::vec2 walk{0.0f};  // the same walk on the ground (x, z), for the next frame's lastWalk
    bool attack = false;
};

struct Tuning {
    // The camera stick at full travel turns the rig 25 degrees a frame; this much error
    // asks for full travel, so the rig closes a third of the gap each frame and never
    // overshoots.
    float fullTurnDegrees = 75.0f;
    float minAimDegrees = 1.5f;   // the attack tolerance never gets narrower...
    float maxAimDegrees = 20.0f;  // ...or wider than these
    float runSpeed = 3.0f;        // the character's walk at full push, units/s
    int directions = 24;          // walks tried each frame, evenly round the compass...
    float slowPace = 0.4f;        // ...each at a full push and at this much of one
    // Where a walk is judged: how far ahead (seconds) and how much each counts.
    float horizons[3] = {0.4f, 1.0f, 2.0f};
    float horizonWeights[3] = {1.0f, 1.0f, 0.6f};
    float shotHorizon = 1.2f;       // seconds ahead an enemy shot's course is followed
    float shotClearance = 1.0f;     // a shot passing nearer than this would hit
    float wallBand = 4.0f;          // units from the walkable edge where the edge starts to cost
    float obstacleDistance = 1.8f;  // pillars and crates cost from this near
    float hazardDistance = 3.3f;    // a warning's ball lands within this of its mark
    float keepOutMargin = 4.0f;     // a foe costs a little from this far beyond its keep-out
    float wakeSafety = 0.3f;        // an idle enemy's wake range is kept this much wider...
    float wakeMargin = 1.5f;        // ...and costs a little from this far beyond
    float turnCost = 0.8f;          // a change of walk must win by about this much
    float blockedCost = 8.0f;       // standing where the shot at the target ends on cover
};

// Degrees the rig must turn about +y (the camera stick's positive way) to face the
// point, in (-180, 180]; 0 when the point is where the player stands.
float headingError(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& point);

// The widest heading error at which a shot still passes within radius of a point at
// that distance.
float aimTolerance(float distance, float radius, const Tuning& tuning = {});

Decision steer(const Situation& situation, const Tuning& tuning = {});

// The same with a walk already chosen (x, z): the sticks and the attack button for it.
Decision steerWith(const Situation& situation, const glm::vec2& walk, const Tuning& tuning = {});

}  // namespace game::autopilot
