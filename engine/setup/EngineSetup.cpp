#include "engine/setup/EngineSetup.h"

#include "engine/anim/AnimModule.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/scene/SceneModule.h"
#include "engine/ui/UiModule.h"

namespace sb {

void registerEngineTypes(TypeRegistry& types) {
    registerUiTypes(types);
    registerSceneTypes(types);
    registerAnimTypes(types);
    registerAudioTypes(types);
    registerPhysicsTypes(types);
}

void installEngine(Engine& engine, bool headless) {
    installScene(engine);
    installAnim(engine);
    installAudio(engine, headless);
    installPhysics(engine);
    installUi(engine);
}

}  // namespace sb
