// Stagebreak in the browser: the page's entry point. The page passes its address's query as
// arguments (index.html?--scene=Ingame&--autopilot becomes --scene Ingame --autopilot).
//
//   [--scene NAME] [--script FILE] [--autopilot] [--bench-render SECONDS]
//
// The scenes, assets, font and the benchmark scripts of bench/render are preloaded into the
// page's file system at its root. --bench-render runs the render benchmark as on the desktop
// (the page stands still meanwhile) and prints its figures to the browser's console log.
#include <emscripten/emscripten.h>

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <string>

#include "app/WindowedRunner.h"
#include "engine/core/Engine.h"
#include "engine/setup/EngineSetup.h"
#include "game/GameTypes.h"
#include "game/autopilot/Autopilot.h"

int main(int argc, char** argv) {
    sb::WindowedOptions options;
    bool autopilot = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--scene" && hasValue) {
            options.scene = argv[++i];
        } else if (a == "--script" && hasValue) {
            options.scriptPath = argv[++i];
        } else if (a == "--autopilot") {
            autopilot = true;
        } else if (a == "--bench-render" && hasValue) {
            const std::string v = argv[++i];
            char* end = nullptr;
            options.benchSeconds = std::strtof(v.c_str(), &end);
            if (*end != '\0' || !(options.benchSeconds > 0.0f) ||
                !std::isfinite(options.benchSeconds)) {
                std::cerr << "error: --bench-render needs a positive number of seconds, got '" << v
                          << "'\n";
                return 2;
            }
        } else {
            std::cerr << "error: unknown page argument '" << a
                      << "' (known: --scene NAME, --script FILE, --autopilot, --bench-render S)\n";
            return 2;
        }
    }

    sb::EngineConfig config;
    config.dataRoot = ".";
    // Both live as long as the page: the browser's main loop plays them after main returns.
    auto* pilot = new game::Autopilot;
    auto* engine = new sb::Engine(game::allComponentTypes(), config);
    if (autopilot) pilot->attach(*engine);
    sb::installEngine(*engine, false);
    const int status = sb::runWindowed(*engine, options);
    if (status != 0) {
        std::cerr << "error: the game did not start (status " << status << ")\n";
        EM_ASM(if (Module.onGameFailed) Module.onGameFailed(););
    }
    return status;
}
