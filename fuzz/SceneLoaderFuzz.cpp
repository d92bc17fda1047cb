// Scene text in, a loaded scene or a clear error out: never a crash, a hang or
// undefined behaviour. Run from the repository root (includes and assets are
// read from scenes/ and assets/).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/setup/EngineSetup.h"
#include "game/GameTypes.h"

namespace {

sb::Engine& engine() {
    static std::unique_ptr<sb::Engine> e = [] {
        sb::EngineConfig config;
        config.dataRoot = ".";
        auto made = std::make_unique<sb::Engine>(game::allComponentTypes(), config);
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
    // A scene that loads also runs a frame: its components start and update on
    // whatever the data gave them.
    if (e.loadSceneFromText(text, "scenes/Fuzz.json", err)) e.frame(1.0f / 60.0f);
    return 0;
}
