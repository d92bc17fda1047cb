#pragma once

#include <SDL.h>

#include <vector>

#include "engine/platform/HeldPointers.h"
#include "engine/platform/InputEvent.h"

namespace sb::platform::sdl {

// Turns SDL events into neutral ones. It remembers which fingers are down (and whether the
// left mouse button is held) so mouse drags only report while held and a lost focus cancels
// every active gesture.
class SdlEventTranslator {
  public:
    struct Metrics {
        int windowWidth = 1, windowHeight = 1;      // points, as mouse events use
        int drawableWidth = 1, drawableHeight = 1;  // pixels, as the output uses
    };

    void translate(const SDL_Event& e, const Metrics& m, std::vector<InputEvent>& out);

  private:
    HeldPointers held_;
};

Key keyFromSdl(SDL_Keycode key);
GamepadButton buttonFromSdl(Uint8 button);

}  // namespace sb::platform::sdl
