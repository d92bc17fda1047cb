// Stagebreak in the browser: the page's entry point. The page passes its address's query as
// arguments (index.html?--scene=Ingame&--autopilot becomes --scene Ingame --autopilot).
//
//   [--scene NAME] [--script FILE] [--autopilot[=KIND]] [--seed N] [--bench-render SECONDS]
//   [--render-scale F]
//
// The scenes, assets, font and the benchmark script of bench/render are preloaded into the
// page's file system at its root. --bench-render runs the render benchmark as on the desktop
// (the page stands still meanwhile, so at most a minute) and prints its figures to the
// browser's console log. --script reads only a file packed with the page. Anyone can type an
// address: every value is checked, and a refused one shows the failure screen with the reason.
#include <emscripten/emscripten.h>

#include <iostream>
#include <string>

#include "app/WindowedRunner.h"
#include "engine/core/Engine.h"
#include "engine/setup/EngineSetup.h"
#include "game/GameTypes.h"
#include "game/autopilot/Autopilot.h"
#include "web/app/HitHaptics.h"
#include "web/app/PageArguments.h"

namespace {

int failed(int status) {
    EM_ASM(if (Module.onGameFailed) Module.onGameFailed(););
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    sb::PageArguments page;
    std::string err;
    if (!sb::parsePageArguments(argc, argv, page, err)) {
        std::cerr << "error: " << err << "\n";
        return failed(2);
    }

    sb::EngineConfig config;
    config.dataRoot = ".";
    // All three live as long as the page: the browser's main loop plays them after main
    // returns.
    game::PilotModel model = game::PilotModel::Expert;
    if (!page.autopilotKind.empty() && !game::parsePilotModel(page.autopilotKind, model)) {
        std::cerr << "error: --autopilot takes novice, average, skilled or expert, got '"
                  << page.autopilotKind << "'\n";
        return failed(2);
    }
    auto* pilot = new game::Autopilot(model, page.seed);
    auto* haptics = new sb::HitHaptics;
    auto* engine = new sb::Engine(game::allComponentTypes(), config);
    // attach() readies the autopilot; the one frame hook then runs its touches (when asked
    // for) and feels the hits.
    if (page.autopilot) pilot->attach(*engine);
    engine->setFrameInput([pilot, haptics, autopilot = page.autopilot](sb::Engine& e) {
        if (autopilot) pilot->frame(e);
        if (const int ms = haptics->update(e.scene()); ms > 0)
            EM_ASM(
                {
                    if (Module.onHaptic) Module.onHaptic($0);
                },
                ms);
    });
    sb::installEngine(*engine, false);
    const int status = sb::runWindowed(*engine, page.options);
    if (status != 0) {
        std::cerr << "error: the game did not start (status " << status << ")\n";
        return failed(status);
    }
    return status;
}
