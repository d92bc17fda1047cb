#pragma once
// How both sound benches start: the pilot at the controls, the engine headless with its
// device rendering the mix, "Ingame" loaded. The pilot must outlive the engine whose frames it
// drives, so both are the caller's.
#include <iostream>
#include <string>

#include "engine/audio/HeadlessAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/setup/EngineSetup.h"
#include "game/autopilot/Autopilot.h"

namespace sb::bench {

// The mixing device, or null (the loader's error on standard error) when "Ingame" does not
// load.
[[nodiscard]] inline audio::HeadlessAudioDevice* startMixedIngame(Engine& engine,
                                                                  game::Autopilot& pilot) {
    pilot.attach(engine);
    installEngine(engine, /*headless=*/true);
    auto* device = engine.module<audio::HeadlessAudioDevice>();
    device->enableMix();
    std::string err;
    if (!engine.loadSceneNow("Ingame", err)) {
        std::cerr << "error: " << err << "\n";
        return nullptr;
    }
    return device;
}

}  // namespace sb::bench
