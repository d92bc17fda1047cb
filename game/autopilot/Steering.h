#pragma once
// The autopilot's stick maths: from where the player stands and looks, what it
// aims at and where the enemies are, how far to push each stick and whether to
// press the attack button. Pure functions of the situation, so they can be
// checked without a scene.
#include <glm/glm.hpp>
#include <vector>

namespace game::autopilot {

// What the player sees this frame, on the ground plane (y is ignored).
struct Situation {
    glm::vec3 position{0.0f};             // the character (the rig's origin)
    glm::vec3 forward{0.0f, 0.0f, 1.0f};  // the rig's forward axis: where it walks and shoots
    bool hasTarget = false;
    glm::vec3 target{0.0f};
    float targetRadius = 0.5f;          // how wide a miss still hits, units
    float keepDistance = 9.0f;          // walk in from farther than this
    float standOff = 0.0f;              // back away from nearer than this, and hold fire
    std::vector<glm::vec3> enemies;     // live enemies that shoot or burst on the player
    std::vector<glm::vec3> bystanders;  // live shield bearers: they only block and crowd
    std::vector<glm::vec3> sleepers;    // shooters that have not seen the player yet
    std::vector<glm::vec3> obstacles;   // pillars and crates: walked round, not into
    std::vector<glm::vec3> hazards;     // the boss's floor warnings and energy balls
    glm::vec2 arenaMin{-1e9f};          // the walkable rectangle, x and z
    glm::vec2 arenaMax{1e9f};
    float strafeSign = 1.0f;  // +1 or -1: which way to circle now
    float flank = 0.0f;       // +1 or -1 while the line of fire is blocked: circle that way
    bool gunReady = true;     // a press now fires at once
};

struct Decision {
    float turn = 0.0f;     // camera stick, fraction of its travel; + turns the rig about +y
    glm::vec2 move{0.0f};  // movement stick, fraction of travel: x along the rig's x, y forward
    bool attack = false;
};

struct Tuning {
    // The camera stick at full travel turns the rig 25 degrees a frame; this much error
    // asks for full travel, so the rig closes a third of the gap each frame and never
    // overshoots.
    float fullTurnDegrees = 75.0f;
    // Enemies fire only from within 3.5 units (4.7 for the heaviest); inside this
    // they push the player away, harder the closer they are.
    float dangerDistance = 7.0f;
    // Shield bearers raise their shields only within 3 units: kept beyond that they
    // chase with the shield down.
    float bystanderDistance = 4.5f;
    // An idle enemy wakes when the player comes within its FindRange of 10: the
    // player keeps out of that, so only the ones it shoots come at it.
    float wakeDistance = 10.8f;
    float bodyDistance = 2.5f;      // any enemy's body pushes away hard from this near
    float obstacleDistance = 2.2f;  // pillars and crates push away from this near
    float hazardDistance = 3.2f;    // a warning's ball lands within this of its mark
    float centrePull = 0.6f;        // pull towards the arena's middle, at its edge
    int pinningBystanders = 2;      // this many shield bearers close by at the edge pin the player
    float wallMargin = 3.0f;        // units from the arena's edge where the edge pushes back
    float minAimDegrees = 1.5f;     // the attack tolerance never gets narrower...
    float maxAimDegrees = 20.0f;    // ...or wider than these
};

// Degrees the rig must turn about +y (the camera stick's positive way) to face the
// point, in (-180, 180]; 0 when the point is where the player stands.
float headingError(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& point);

// The widest heading error at which a shot still passes within radius of a point at
// that distance.
float aimTolerance(float distance, float radius, const Tuning& tuning = {});

// The direction to walk, on the ground (x, z), of length 0 to 1: in from afar, away
// from enemies that come close, round them otherwise, and off the arena's edges.
glm::vec2 walkDirection(const Situation& situation, const Tuning& tuning = {});

Decision steer(const Situation& situation, const Tuning& tuning = {});

}  // namespace game::autopilot
