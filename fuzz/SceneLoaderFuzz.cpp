// Scene text in, a loaded scene or a clear error out: never a crash, a hang or
// undefined behaviour. A scene that loads is played for a few seconds, so what
// its data does over time (waves coming out, shots flying, particles and
// animations running on odd values) is reached too. Run from the repository
// root (includes and assets are read from scenes/ and assets/; the included
// files are parsed once and kept).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/setup/EngineSetup.h"
#include "game/GameTypes.h"

namespace {

// Game time a scene that loads is played: the title's button, the first wave's
// enemies waking and the first shots all come within it.
constexpr int kFramesPerScene = 180;
constexpr float kFrameTime = 1.0f / 60.0f;

sb::Engine& engine() {
    static std::unique_ptr<sb::Engine> e = [] {
        sb::EngineConfig config;
        config.dataRoot = ".";
        auto made = std::make_unique<sb::Engine>(game::allComponentTypes(), config);
        made->keepSceneDocuments(true);
        sb::installEngine(*made, /*headless=*/true);
        return made;
    }();
    return *e;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string err;
    sb::Engine& e = engine();
    // A scene that loads is played: its components start and update on whatever
    // the data gave them. A scene it asks for (the title's button loads Ingame)
    // replaces it as in the game, from the shipped files.
    if (!e.loadSceneFromText(text, "scenes/Fuzz.json", err)) return 0;
    e.input().cancelAll();
    for (int i = 0; i < kFramesPerScene; ++i) e.frame(kFrameTime);
    return 0;
}
