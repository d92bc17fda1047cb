/*
 * Owns the SDL window, its OpenGL context and the opened gamepads, and feeds SDL's event queue to
 * the engine. open() has to succeed before drawing; it picks the video driver, starts SDL's
 * subsystems, then creates the window and the context. Both event calls clear the caller's list
 * and pass each queued event through handle(), which deals with gamepads being plugged in or out
 * and leaves the rest to the translator. Sizes reported to callers are drawable pixels, measured
 * afresh on each request.
 */
#include "engine/platform/sdl/SdlWindow.h"

#include <epoxy/gl.h>

#include <cstdlib>

namespace sb::platform::sdl {

namespace {
// Only the presence of the variables counts, so one set to an empty value is still treated as a
// display. Naming a driver in SDL_VIDEODRIVER also makes this false, which leaves that choice to
// SDL.
bool noDisplay() {
    return !std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") &&
           !std::getenv("WAYLAND_DISPLAY");
}
}  // namespace

// Releases in reverse order of creation: pads while their subsystem still runs, the context before
// its window, the subsystems last. The checks allow for an open() that failed halfway or was never
// called.
SdlWindow::~SdlWindow() {
    for (auto& [id, pad] : gamepads_) SDL_GameControllerClose(pad);
    gamepads_.clear();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (subsystems_) SDL_QuitSubSystem(subsystems_);
}

bool SdlWindow::open(const WindowConfig& config, std::string& err) {
    // Headless machines: SDL would try X11 and fail. Its offscreen driver still gives GL, but
    // a player who starts the game there would see nothing: only the modes that make files
    // (screenshots, benchmarks) or a user who names the driver get it.
    if (noDisplay()) {
        if (!sdlDisplayAvailable(config.allowOffscreen || config.hidden, err)) return false;
        // SDL picks its video driver during initialisation, so this hint has to be set before
        // SDL_InitSubSystem.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    // Touch screens also send mouse events (which == SDL_TOUCH_MOUSEID); those are filtered,
    // and mouse clicks are reported by the mouse path rather than as synthetic touches.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        err = std::string("SDL video init failed: ") + SDL_GetError();
        return false;
    }
    // Recorded only after success, so the destructor quits exactly what was started. Failures
    // further down simply return, leaving the cleanup to the destructor.
    subsystems_ = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
    // Missing gamepad support is not an error: the game opens without it, and the bit stays out of
    // the mask.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) subsystems_ |= SDL_INIT_GAMECONTROLLER;

#ifdef __EMSCRIPTEN__
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
    // SDL reads these attributes when it creates the window and the context, so they must all be
    // set before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    // ALLOW_HIGHDPI lets the drawable have more pixels than the window has points, which is why
    // metrics() reports both sizes.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               config.width, config.height, flags);
    if (!window_) {
        err = std::string("cannot create a ") + std::to_string(config.width) + "x" +
              std::to_string(config.height) + " window on video driver '" + videoDriver() +
              "': " + SDL_GetError();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        err = std::string("cannot create an OpenGL 3.3 core context on video driver '") +
              videoDriver() + "': " + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    // The result is ignored here: a driver that refuses the swap interval does not stop the window
    // from opening.
    setVsync(config.vsync);
    return true;
}

SdlEventTranslator::Metrics SdlWindow::metrics() const {
    SdlEventTranslator::Metrics m;
    // Without a window the defaults of 1 remain, so callers never get a zero size from here.
    if (!window_) return m;
    SDL_GetWindowSize(window_, &m.windowWidth, &m.windowHeight);
    SDL_GL_GetDrawableSize(window_, &m.drawableWidth, &m.drawableHeight);
    return m;
}

void SdlWindow::openGamepad(int deviceIndex, std::vector<InputEvent>& events) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) return;
    // The device index shifts as pads come and go. The instance id stays with a pad while it is
    // connected and is what later events carry, so it serves as the map key.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (gamepads_.count(id)) {
        SDL_GameControllerClose(pad);  // already open; SDL counts opens
        return;
    }
    gamepads_[id] = pad;
    InputEvent ev;
    ev.type = InputEventType::GamepadAdded;
    ev.gamepadId = id;
    events.push_back(ev);
}

void SdlWindow::pollEvents(std::vector<InputEvent>& events) {
    events.clear();
    const SdlEventTranslator::Metrics m = metrics();
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e, m, events);
}

void SdlWindow::waitEvents(std::vector<InputEvent>& events, int timeoutMs) {
    events.clear();
    SDL_Event e;
    // Returns with an empty list when the timeout passes without an event.
    if (!SDL_WaitEventTimeout(&e, timeoutMs)) return;
    // Measured after the wait, because the window may have changed size while this call slept.
    const SdlEventTranslator::Metrics m = metrics();
    handle(e, m, events);
    while (SDL_PollEvent(&e)) handle(e, m, events);
}

int SdlWindow::refreshRate() const {
    SDL_DisplayMode mode;
    // Zero means the rate is unknown; SDL itself uses 0 for an unspecified refresh rate.
    if (!window_ || SDL_GetWindowDisplayMode(window_, &mode) != 0) return 0;
    return mode.refresh_rate;
}

void SdlWindow::handle(const SDL_Event& e, const SdlEventTranslator::Metrics& m,
                       std::vector<InputEvent>& events) {
    if (e.type == SDL_CONTROLLERDEVICEADDED) {
        // In an added event, which is a device index; in the removed event below it is an instance
        // id, so that one can be looked up in the map directly.
        openGamepad(e.cdevice.which, events);
    } else if (e.type == SDL_CONTROLLERDEVICEREMOVED) {
        auto it = gamepads_.find(e.cdevice.which);
        // A pad that was never opened was never announced, so its removal is not reported either.
        if (it == gamepads_.end()) return;
        SDL_GameControllerClose(it->second);
        gamepads_.erase(it);
        InputEvent ev;
        ev.type = InputEventType::GamepadRemoved;
        ev.gamepadId = e.cdevice.which;
        events.push_back(ev);
    } else {
        translator_.translate(e, m, events);
    }
}

void SdlWindow::swap() {
    if (window_) SDL_GL_SwapWindow(window_);
}

DrawableSize SdlWindow::drawableSize() const {
    const SdlEventTranslator::Metrics m = metrics();
    return {m.drawableWidth, m.drawableHeight};
}

void SdlWindow::toggleFullscreen() {
    if (!window_) return;
    fullscreen_ = !fullscreen_;
    // The desktop variant covers the screen at its current resolution instead of switching the
    // display mode; 0 returns to a window.
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool SdlWindow::setVsync(bool on) {
    if (!context_) return false;
    return SDL_GL_SetSwapInterval(on ? 1 : 0) == 0;
}

void SdlWindow::setTextInput(bool on) {
    // Governs whether SDL sends SDL_TEXTINPUT events, which the translator turns into TextInput.
    // Key events arrive either way.
    if (on)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

bool SdlWindow::readPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    if (!context_) return false;
    const DrawableSize size = drawableSize();
    width = size.width;
    height = size.height;
    if (width <= 0 || height <= 0) return false;
    // Four bytes per pixel, so a 3x2 image takes 24. The casts come before the multiplication, so
    // it is done in size_t rather than int.
    rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The back buffer holds the frame just drawn, and its content is undefined after a swap, so
    // this must be called before swap(). OpenGL returns the bottom row first.
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return glGetError() == GL_NO_ERROR;
}

std::string SdlWindow::videoDriver() const {
    const char* d = SDL_GetCurrentVideoDriver();
    // SDL returns null while no video driver is running, and a std::string cannot be built from
    // null.
    return d ? d : "none";
}

}  // namespace sb::platform::sdl

namespace sb::platform {

std::unique_ptr<Window> createSdlWindow() {
    return std::make_unique<sdl::SdlWindow>();
}

// Looks only at the environment and its argument, so it can be asked before SDL is initialised.
// The reason is written only when the answer is false.
bool sdlDisplayAvailable(bool allowOffscreen, std::string& why) {
    if (allowOffscreen || !sdl::noDisplay()) return true;
    why =
        "no display: neither DISPLAY nor WAYLAND_DISPLAY is set. Start the game on a desktop, "
        "or run it without a window: --headless (console and autopilot), --screenshot FILE "
        "--at SECONDS, or SDL_VIDEODRIVER=offscreen";
    return false;
}

}  // namespace sb::platform
