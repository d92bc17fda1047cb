#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/InputEvent.h"

namespace sb::platform {

struct WindowConfig {
    int width = 1280, height = 720;  // window size in screen points
    bool vsync = true;
    bool hidden = false;  // for tests and screenshots
    // With no display server and no SDL_VIDEODRIVER chosen by the user: true opens an
    // offscreen window (screenshots, benchmarks), false refuses with a message saying so.
    // A hidden window (tests) is never seen, so it always may.
    bool allowOffscreen = false;
    std::string title = "Stagebreak";
};

struct DrawableSize {
    int width = 0, height = 0;  // pixels (larger than the window size on high-DPI screens)
};

// A window with an OpenGL 3.3 core context (WebGL 2 in the browser) that is current after
// open(), and the input that reaches it.
class Window {
  public:
    virtual ~Window() = default;
    [[nodiscard]] virtual bool open(const WindowConfig& config, std::string& err) = 0;
    // Replaces the contents of events with everything that arrived since the last call.
    virtual void pollEvents(std::vector<InputEvent>& events) = 0;
    // Like pollEvents, but sleeps until something arrives or timeoutMs passes (a paused game
    // waits here and uses no processor).
    virtual void waitEvents(std::vector<InputEvent>& events, int timeoutMs) {
        (void)timeoutMs;
        pollEvents(events);
    }
    // The display's refresh rate in frames per second; 0 when it is not known.
    virtual int refreshRate() const { return 0; }
    virtual void swap() = 0;
    virtual DrawableSize drawableSize() const = 0;
    virtual void toggleFullscreen() = 0;
    // False when the driver refuses (some X servers cannot change the swap interval).
    virtual bool setVsync(bool on) = 0;
    // Typed characters arrive as TextInput only while this is on (for the console).
    virtual void setTextInput(bool on) = 0;
    // The back buffer as RGBA rows, bottom row first. Call after drawing, before swap().
    [[nodiscard]] virtual bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) = 0;
    virtual std::string videoDriver() const = 0;
    // True once after the GL context was lost and given back (a browser may drop it when the
    // page is in the background): every GL object is gone and the renderer must be made anew.
    virtual bool contextWasReset() { return false; }
};

// SDL2 window. With no display server and no SDL_VIDEODRIVER set by the user, it uses SDL's
// offscreen driver (GL still works) if the config allows it, else open() fails saying so.
std::unique_ptr<Window> createSdlWindow();

// False, with why set, when createSdlWindow() could not open a window here that anyone would
// see (no display server and no video driver chosen) and allowOffscreen is false.
[[nodiscard]] bool sdlDisplayAvailable(bool allowOffscreen, std::string& why);

// The browser's canvas with a WebGL 2 context (the browser build only; engine/platform/web/).
std::unique_ptr<Window> createWebWindow();

}  // namespace sb::platform
