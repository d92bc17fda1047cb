#pragma once
// An engine set up as the game runs it (headless), reading scenes/ from the
// repository root, with a console to drive it.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "engine/console/Console.h"
#include "engine/core/Engine.h"

namespace scenetest {

class SceneFixture : public ::testing::Test {
  protected:
    void SetUp() override;

    // Loads a shipped scene; fails the test with the loader's message.
    void load(const std::string& name);
    // Runs console lines; fails the test on a console error.
    void run(const std::string& lines);
    // Errors logged since the last call, one a line.
    std::string takeErrors();
    sb::Scene& scene() { return *engine->scene(); }
    sb::GameObject* find(const std::string& name) { return scene().find(name); }

    std::unique_ptr<sb::Engine> engine;
    std::ostringstream out;
    std::unique_ptr<sb::Console> console;
};

}  // namespace scenetest
