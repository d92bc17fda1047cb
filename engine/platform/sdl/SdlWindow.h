/*
 * Declares the SDL implementation of the engine's window, which owns raw SDL handles and frees
 * them in its destructor. open() comes first; until then the handles are null, and the methods
 * that use them check for that.
 */
#pragma once

#include <SDL.h>

#include <map>

#include "engine/platform/Window.h"
#include "engine/platform/sdl/SdlEventTranslator.h"

namespace sb::platform::sdl {

class SdlWindow final : public Window {
  public:
    ~SdlWindow() override;
    [[nodiscard]] bool open(const WindowConfig& config, std::string& err) override;
    void pollEvents(std::vector<InputEvent>& events) override;
    void waitEvents(std::vector<InputEvent>& events, int timeoutMs) override;
    int refreshRate() const override;
    void swap() override;
    DrawableSize drawableSize() const override;
    void toggleFullscreen() override;
    bool setVsync(bool on) override;
    void setTextInput(bool on) override;
    bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;
    std::string videoDriver() const override;

  private:
    SdlEventTranslator::Metrics metrics() const;
    void openGamepad(int deviceIndex, std::vector<InputEvent>& events);
    void handle(const SDL_Event& e, const SdlEventTranslator::Metrics& m,
                std::vector<InputEvent>& events);

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    // Mask of the SDL subsystems this window started, and so has to quit.
    Uint32 subsystems_ = 0;
    bool fullscreen_ = false;
    SdlEventTranslator translator_;
    // Opened pads by instance id; an entry lives from GamepadAdded to GamepadRemoved or the
    // window's destruction.
    std::map<SDL_JoystickID, SDL_GameController*> gamepads_;
};

}  // namespace sb::platform::sdl
