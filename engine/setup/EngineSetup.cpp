/*
 * Calls each engine module's registration and installation functions from one place, so a program
 * sets up the whole engine with two calls.
 */
#include "engine/setup/EngineSetup.h"

#include "engine/anim/AnimModule.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/ui/UiModule.h"
#include "engine/world/WorldModule.h"

namespace sb {

void registerEngineTypes(TypeRegistry& types) {
    registerUiTypes(types);
    registerWorldTypes(types);
    registerAnimTypes(types);
    registerAudioTypes(types);
    registerPhysicsTypes(types);
}

void installEngine(Engine& engine, bool headless) {
    installWorld(engine);
    installAnim(engine);
    // Audio is the one module told about headless; the others install identically either way.
    installAudio(engine, headless);
    installPhysics(engine);
    installUi(engine);
}

}  // namespace sb
