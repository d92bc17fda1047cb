/*
 * Gives each test its own headless engine and drives it with console text, so a failed load or
 * command becomes a test failure. SetUp must run first, since the other methods use the engine and
 * console it creates.
 */
#include "SceneFixture.h"

#include "engine/core/TypeInfo.h"
#include "engine/setup/EngineSetup.h"
#include "game/GameTypes.h"

namespace scenetest {

void SceneFixture::SetUp() {
    sb::EngineConfig config;
    config.dataRoot = ".";  // tests run from the repository root
    engine = std::make_unique<sb::Engine>(game::allComponentTypes(), config);
    sb::installEngine(*engine, /*headless=*/true);
    console = std::make_unique<sb::Console>(*engine, out);
}

void SceneFixture::load(const std::string& name) {
    std::string err;
    ASSERT_TRUE(engine->loadSceneNow(name, err)) << err;
}

// ASSERT_TRUE leaves only this function: later lines are skipped, but the calling test goes on.
void SceneFixture::run(const std::string& lines) {
    std::istringstream in(lines);
    std::string line, err;
    while (std::getline(in, line)) ASSERT_TRUE(console->execute(line, err)) << line << ": " << err;
}

std::string SceneFixture::takeErrors() {
    std::string all;
    for (auto& e : engine->log().take()) all += e + "\n";
    return all;
}

}  // namespace scenetest
