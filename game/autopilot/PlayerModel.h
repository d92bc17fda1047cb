#pragma once
// Players of four kinds, for measuring how hard the game is: a novice, an average
// player, a skilled one, and the expert (the autopilot's own careful play). The first
// three play the way people play: they see the world a moment late, their aim wanders,
// they make up their minds a few times a second, and they know only what is on the
// screen (what the camera shows, the enemies' bars and whether they move or attack,
// their own HP and the counters). A game is one seed: the aim's wander and every
// other chance come from it.
//
// The model turns what it saw into what its fingers do (a walk on the ground, a point
// to turn to, the attack and shield buttons); the Autopilot presses the on-screen
// controls for it.
#include <cstdint>
#include <deque>
#include <glm/glm.hpp>
#include <random>
#include <string_view>
#include <vector>

#include "game/autopilot/Steering.h"
#include "game/autopilot/Targeting.h"

namespace game {

enum class PilotModel { Novice, Average, Skilled, Expert };

// "novice", "average", "skilled", "expert"; false for any other word.
bool parsePilotModel(std::string_view word, PilotModel& out);
const char* pilotModelName(PilotModel model);

// How a kind of player perceives and acts.
struct ModelTraits {
    float delay = 0.0f;         // seconds: it acts on the world as it was this long ago
    float aimError = 0.0f;      // degrees: its aim wanders within plus or minus this
    float decisionRate = 0.0f;  // choices a second
};
ModelTraits traitsOf(PilotModel model);

namespace autopilot {

// One enemy on the screen: where, which kind (its look), whether it moves or attacks
// (its animation), how full its bar is.
struct SeenEnemy {
    const void* id = nullptr;  // told apart, never followed
    glm::vec3 at{0.0f};
    int type = 0;  // 1 to 4 ground enemies, 5 the gate minion
    bool awake = false;
    float bar = 1.0f;
};

// What the screen showed in one frame.
struct Sight {
    double time = 0.0;
    float hp = 1.0f;  // the player's own bar
    std::vector<SeenEnemy> enemies;
    std::vector<Shot> shots;         // enemy shots in flight
    std::vector<glm::vec3> hazards;  // floor warnings and energy balls
    bool hasBox = false;             // the glowing stage box (always marked on screen)
    glm::vec3 box{0.0f};
    bool hasBoss = false;
    glm::vec3 boss{0.0f};
};

// What the player knows of itself, now: its hands know where it stands and looks.
struct Self {
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    bool shieldReady = false;  // the shield button is lit
    bool gunReady = true;      // a press fires at once
    glm::vec2 arenaMin{-1e9f};
    glm::vec2 arenaMax{1e9f};
    std::vector<Blocker> cover;  // pillars and crates, which stop shots
};

// What the fingers do until the next choice.
struct Controls {
    glm::vec2 walk{0.0f};  // on the ground (x, z), length up to 1
    bool turning = false;  // turn towards aimAt...
    glm::vec3 aimAt{0.0f};
    float scan = 0.0f;         // ...or sweep the camera by this much of the stick
    bool holdFire = false;     // keep the attack button down
    bool tapFire = false;      // press it once, now
    bool raiseShield = false;  // tap the shield button, now
};

}  // namespace autopilot

class PlayerModel {
  public:
    PlayerModel(PilotModel model, std::uint32_t seed);

    PilotModel model() const { return model_; }
    // Forgets the last game (a restart makes new objects).
    void reset();
    // Takes in this frame's screen and says what the fingers do. The controls hold
    // between choices; a tap or a shield press comes once.
    autopilot::Controls frame(const autopilot::Sight& now, const autopilot::Self& self);

  private:
    struct Memory {
        autopilot::SeenEnemy enemy;
        double seen = 0.0;  // game seconds, of the sight it was in
    };
    const autopilot::Sight& delayedSight(double now) const;
    void remember(const autopilot::Sight& sight);
    void wanderAim();
    autopilot::Controls decide(const autopilot::Sight& sight, const autopilot::Self& self);
    autopilot::Controls novice(const autopilot::Sight& sight, const autopilot::Self& self);
    autopilot::Controls average(const autopilot::Sight& sight, const autopilot::Self& self);
    autopilot::Controls skilled(const autopilot::Sight& sight, const autopilot::Self& self);
    // The nearest thing to shoot: an enemy seen lately (awake or not), the box, the boss.
    struct Aim {
        bool found = false;
        glm::vec3 at{0.0f};
        const void* id = nullptr;  // the enemy's, none for the box and the boss
        float distance = 1e9f;     // world units, along the ground
    };
    Aim nearestToShoot(const autopilot::Sight& sight, const autopilot::Self& self) const;
    // Turns to the point, off by the aim's wander.
    void aimAt(autopilot::Controls& c, const autopilot::Self& self, const glm::vec3& point);
    // What any player does when its shots cannot get through: it steps round the cover,
    // and when a fight goes nowhere for a while it walks in closer.
    void getAShotIn(autopilot::Controls& c, const autopilot::Sight& sight,
                    const autopilot::Self& self, const glm::vec3& target, const void* targetId);

    PilotModel model_;
    ModelTraits traits_;
    std::mt19937 random_;
    std::deque<autopilot::Sight> seen_;  // the last traits_.delay seconds and one more
    std::vector<Memory> memory_;         // enemies seen lately, where last seen
    double nextChoice_ = 0.0;
    float aimError_ = 0.0f;  // degrees, wandering
    float lastHP_ = 1.0f;
    double dodgeUntil_ = -1.0;  // strafing after a hit, until then
    float dodgeSide_ = 1.0f;
    double lastProgress_ = 0.0;             // game seconds: the last time the target's bar
    const void* progressTarget_ = nullptr;  // dropped, a new target was taken or the
    float progressBar_ = 1.0f;              // player was hit
    double stepUntil_ = -1.0;               // stepping round cover, until then, this way (x, z)
    glm::vec2 step_{0.0f};
    bool stepping_ = false;  // this choice steps round cover, and holds its fire
    autopilot::Controls held_;
};

}  // namespace game
