#pragma once
// How every whole-game bench starts: the engine headless, "Title" loaded from the
// repository root, the pilot at the controls. The pilot must outlive the engine whose
// frames it drives, so both are the caller's.
#include <iostream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/setup/EngineSetup.h"
#include "game/autopilot/Autopilot.h"

namespace bench {

// False, with the loader's error on standard error, when the title does not load.
[[nodiscard]] inline bool startFromTitle(sb::Engine& engine, game::Autopilot& pilot) {
    sb::installEngine(engine, /*headless=*/true);
    std::string err;
    if (!engine.loadSceneNow("Title", err)) {
        std::cerr << "error: " << err << "\n";
        return false;
    }
    pilot.attach(engine);
    return true;
}

}  // namespace bench
