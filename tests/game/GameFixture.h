#pragma once
// A running engine with the engine modules and the game's types, on a data
// folder of its own (small scenes, an animation controller that declares every
// parameter the game sets, materials and sounds), for driving game components
// frame by frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationController.h"
#include "engine/audio/HeadlessAudioDevice.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace gametest {

constexpr float kFrame = 1.0f / 60.0f;

// A player arena: canvas with both sticks, attack button and HP bar; the camera
// rig carrying the character and its muzzle; "PlayerCenter"; "Tavi" with
// PlayerCtrl; the game-over sound object; bullet and companion templates.
extern const char* const kPlayerScene;

class GameTest : public ::testing::Test {
  protected:
    GameTest();
    ~GameTest() override;

    // Loads scene text; fails the test with the loader's message if it is refused.
    void load(const std::string& json);
    void frames(int count, float dt = kFrame);
    // Runs frames of 1/60 s until seconds have passed.
    void runSeconds(float seconds);

    sb::Scene& scene() { return *engine->scene(); }
    sb::GameObject* object(const std::string& path);
    template <class C>
    C* component(const std::string& path) {
        sb::GameObject* o = object(path);
        return o ? o->getComponent<C>() : nullptr;
    }
    glm::vec3 position(const std::string& path) { return object(path)->transform().position(); }

    // Finger events, aimed at the element at path (routed by the event system
    // in the next frame).
    void press(long long finger, const std::string& path, glm::vec2 screen);
    void move(long long finger, const std::string& path, glm::vec2 screen);
    void lift(long long finger, const std::string& path, glm::vec2 screen);

    std::vector<sb::audio::PlayRecord> takePlays();
    bool animBool(const std::string& path, const std::string& name);
    float animFloat(const std::string& path, const std::string& name);
    bool triggerSet(const std::string& path, const std::string& name);

    std::string dataRoot;
    std::unique_ptr<sb::Engine> engine;

  private:
    void queue(sb::TouchEvent::Kind kind, long long finger, const std::string& path,
               glm::vec2 screen);
    const sb::anim::Animator& animator(const std::string& path);
};

}  // namespace gametest
