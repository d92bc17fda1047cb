#pragma once
// A stage arena on the game fixture: the three counter objects, the stage
// manager with its spawn point, the interface controller, and the real stage
// logic templates (with the break effect they refer to). Enemies, the boss and
// the boss stage are stand-in templates "Enemy1".."Enemy4", "EnemyBoss1" and
// "BossStage" with no behaviour, so the tests count and place them.
#include <string>
#include <vector>

#include "../GameFixture.h"

namespace gametest {

class StageTest : public GameTest {
  protected:
    StageTest();

    static std::string arenaText(const std::string& extraObjects);

    // Loads the arena, runs one frame (the counters zero themselves) and
    // returns the sound plays of that frame to nobody.
    void loadArena(const std::string& extraObjects = "");
    // Why the arena with those objects is refused; empty when it loads.
    std::string arenaError(const std::string& extraObjects);
    // A copy of a template of the scene at a world position and yaw (degrees).
    sb::GameObject* place(const std::string& templateName, glm::vec3 position, float yawDegrees);
    // Contacts from a collider with the given tag, delivered in one step.
    void hit(sb::GameObject& target, int times, const char* tag = "BULLET");

    int stageCount();
    int enemyCount();
    int progressCount();
    void setCounts(int progression, int enemies, int stage);
    // What a ground enemy's death does to the counters: both drop by one.
    void killOne();

    // Names of the live objects, in creation order, whose name is one of names.
    std::vector<sb::GameObject*> live(std::initializer_list<const char*> names);
};

glm::quat yaw(float degrees);
// Rotations equal up to sign.
bool sameRotation(const glm::quat& a, const glm::quat& b);

}  // namespace gametest
