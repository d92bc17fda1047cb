#pragma once
// The on-screen controls of the running scene, for virtual fingers.
#include "engine/input/VirtualFinger.h"

namespace sb {
class Engine;
}

namespace sb::input {

// Looks elements up by name among the active objects of the engine's current
// scene (whichever scene runs when asked) and measures their RectTransform.
ElementLocator sceneControlLocator(Engine& engine);

}  // namespace sb::input
