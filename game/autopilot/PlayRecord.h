#pragma once
// Watches a game as it is played (by the autopilot or anyone) and keeps its
// story: game time until the ending, each death with the stage it came in, and
// every hit the player took, by what dealt it. It only reads the scene.
//
// A hit is told by the player's HP going down. What dealt it is the enemy shot,
// energy ball or gate minion that was next to the player in the frame before and
// went away in this one; when none did (a hit in the frame a threat spawned), the
// amount lost names it.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Handle.h"

namespace sb {
class Engine;
class GameObject;
class Scene;
}  // namespace sb

namespace game {

class PlayRecord {
  public:
    struct Death {
        int stage = 0;       // StageCount.Stagenumber when HP reached 0
        double minutes = 0;  // game time since the first frame
    };

    // Call once per frame, after the engine's frame.
    void observe(const sb::Engine& engine);

    bool won() const { return won_; }
    // Game minutes from the first observed frame to the first frame of "Ending"
    // (or to the last observed frame, if it never came).
    double minutes() const { return (won_ ? wonAt_ : clock_) / 60.0; }
    const std::vector<Death>& deaths() const { return deaths_; }
    // Hits taken, by the name of what dealt them ("EnemyBullet", "Enemy3Bullet",
    // "BossBullet", "EnergyBall", "Enemy5"; "unknown" when nothing fits).
    const std::map<std::string, int>& hits() const { return hits_; }
    // The highest stage number seen in any game.
    int furthestStage() const { return furthest_; }
    // HP lost, by the stage it was lost in and by what took it (the names of hits()).
    const std::map<int, float>& hpLostByStage() const { return lostByStage_; }
    const std::map<std::string, float>& hpLostByThreat() const { return lostByThreat_; }
    // Times the shield went up.
    int shieldUses() const { return shieldUses_; }

    // The threat a lost amount of HP points to, for a hit no vanished object explains.
    static std::string threatForAmount(float lost);

  private:
    struct Near {
        sb::Ref<sb::GameObject> object;
        std::string kind;
    };
    void observeIngame(const sb::Scene& scene);

    double clock_ = 0.0;
    double wonAt_ = 0.0;
    bool won_ = false;
    int furthest_ = 0;
    std::vector<Death> deaths_;
    std::map<std::string, int> hits_;
    std::map<int, float> lostByStage_;
    std::map<std::string, float> lostByThreat_;
    int shieldUses_ = 0;

    sb::Ref<sb::GameObject> game_;        // this game's "Tavi": a new one means a new game
    sb::Ref<sb::GameObject> stageLabel_;  // this game's "STAGE", with StageCount
    sb::Ref<sb::GameObject> shield_;      // this game's shield dome: active while it is up
    bool shieldWasUp_ = false;
    float lastHP_ = 0.0f;
    bool dead_ = false;
    std::vector<Near> near_;  // threats next to the player in the last frame
};

}  // namespace game
