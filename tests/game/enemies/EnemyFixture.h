#pragma once
// An engine reading the shipped data (scenes/ and assets/ from the repository
// root) on a small arena: the two counters, "PlayerCenter" at the origin, "Tavi"
// with PlayerCtrl, and the enemy templates of templates/enemies.json with the
// basic shot of templates/enemy_shots.json. Tests spawn enemies and drive frames.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/HeadlessAudioDevice.h"
#include "engine/core/Engine.h"

namespace enemytest {

constexpr float kFrame = 1.0f / 60.0f;

class EnemyTest : public ::testing::Test {
  protected:
    void SetUp() override;

    void frames(int count);
    void runSeconds(float seconds);
    sb::Scene& scene() { return *engine->scene(); }
    sb::GameObject* spawn(const std::string& templateName, glm::vec3 position,
                          glm::quat rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Live spawned copies of a template (roots named after it).
    int live(const std::string& name) const;
    void contact(sb::GameObject& target, const std::string& tag);
    void movePlayer(glm::vec3 position);
    template <class C>
    C* on(const std::string& path) {
        sb::GameObject* o = scene().findPath(path);
        return o ? o->getComponent<C>() : nullptr;
    }
    // Calls an operation by name on the component of that type on the object, as
    // an animation event does.
    void callOperation(sb::GameObject& object, const std::string& type, const std::string& op);
    int enemyCount();
    int stageCount();
    float playerHp();
    // Plays since the last call, as "sound CLIP VOLUME".
    std::vector<std::string> takeSounds();

    std::unique_ptr<sb::Engine> engine;
};

}  // namespace enemytest
