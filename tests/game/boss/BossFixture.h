#pragma once
// The boss stage on the shipped boss templates and controller (templates/boss.json,
// anim/boss.json), read from the repository: a stage manager at the wave count,
// the player's vitals on "Tavi", and stand-ins for the enemy templates.
#include <string>
#include <vector>

#include "../GameFixture.h"

namespace bosstest {

class BossTest : public gametest::GameTest {
  protected:
    BossTest();

    // Loads the boss scene and runs one frame, so the stage manager has zeroed its count.
    void loadStage();
    sb::GameObject* spawnTemplate(const std::string& name, glm::vec3 position = glm::vec3(0.0f),
                                  glm::quat rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Root objects of that name (spawned copies keep their template's name).
    std::vector<sb::GameObject*> roots(const std::string& name);
    int count(const std::string& name) { return static_cast<int>(roots(name).size()); }
    // Copies of the template made since the stage loaded, removed ones included.
    int spawns(const std::string& name) { return scene().spawnCount(name); }
    void hit(sb::GameObject& target, const std::string& tag, int times = 1);
    int& stageCount();
    float& playerHP();
    // Plays of the clip since the last takePlays, each checked for volume.
    int plays(const std::vector<sb::audio::PlayRecord>& all, const std::string& clip, float volume);
};

}  // namespace bosstest
