#include "engine/setup/EngineSetup.h"

#include "engine/core/Engine.h"
#ifdef SB_HAVE_UI
#include "engine/ui/UiModule.h"
#endif
#ifdef SB_HAVE_SCENE
#include "engine/scene/SceneModule.h"
#endif
#ifdef SB_HAVE_ANIM
#include "engine/anim/AnimModule.h"
#endif
#ifdef SB_HAVE_AUDIO
#include "engine/audio/AudioModule.h"
#endif
#ifdef SB_HAVE_PHYSICS
#include "engine/physics/PhysicsModule.h"
#endif

namespace sb {

void registerEngineTypes(TypeRegistry& types) {
#ifdef SB_HAVE_UI
    registerUiTypes(types);
#endif
#ifdef SB_HAVE_SCENE
    registerSceneTypes(types);
#endif
#ifdef SB_HAVE_ANIM
    registerAnimTypes(types);
#endif
#ifdef SB_HAVE_AUDIO
    registerAudioTypes(types);
#endif
#ifdef SB_HAVE_PHYSICS
    registerPhysicsTypes(types);
#endif
    (void)types;
}

void installEngine(Engine& engine, bool headless) {
#ifdef SB_HAVE_SCENE
    installScene(engine);
#endif
#ifdef SB_HAVE_ANIM
    installAnim(engine);
#endif
#ifdef SB_HAVE_AUDIO
    installAudio(engine, headless);
#endif
#ifdef SB_HAVE_PHYSICS
    installPhysics(engine);
#endif
#ifdef SB_HAVE_UI
    installUi(engine);
#endif
    (void)engine;
    (void)headless;
}

}  // namespace sb
