#pragma once
// The app around the game's scenes: the pause button and menu, the player's settings and
// where they are kept. Both the windowed game and the headless console run one, so the menu
// is played by the same touches in both (the console's `touch` lands on it like a finger).
//
// It takes the touches that land on the button or the open menu before the scene sees them
// (Input::setFilter), pauses the engine (no game time passes, every finger on the controls is
// let go), and lays its settings over each scene as it loads: the controls' layout
// (ControlLayout), the camera's turn speed, the sound's volumes. The scenes themselves are
// never changed.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/PauseMenu.h"
#include "engine/settings/Settings.h"
#include "engine/settings/SettingsStore.h"

namespace sb {
class Console;
class Engine;
class Scene;
}  // namespace sb

namespace sb::shell {

// What the shell needs to know of the game, which the engine does not.
struct GameShellNames {
    std::string titleScene = "Title";
    // The scene the restart button reloads; the button shows only while it runs.
    std::string gameScene = "Ingame";
    // Float fields the camera sensitivity multiplies: "Type.field".
    std::vector<std::string> cameraSpeedFields;
};

class GameShell {
  public:
    GameShell(Engine& engine, std::unique_ptr<SettingsStore> store, GameShellNames names);
    ~GameShell();
    GameShell(const GameShell&) = delete;
    GameShell& operator=(const GameShell&) = delete;

    // Reads the kept settings and lays them over the running scene. False, with problem,
    // when what was kept was broken or foreign (the defaults are then in force).
    bool loadSettings(std::string& problem);
    const Settings& settings() const { return settings_; }
    // Puts s in force and keeps it. False with err when it could not be kept (it is in force
    // all the same).
    bool changeSettings(const Settings& s, std::string& err);
    SettingsStore& store() { return *store_; }

    bool paused() const { return menu_.isOpen(); }
    void pause();
    void resume();
    // Called when the game pauses, after the shell let go of every finger the scene saw: the
    // window lets go of its own (keys held on the controls).
    void setOnPause(std::function<void()> f) { onPause_ = std::move(f); }

    // A key or gamepad button while paused.
    void navigate(MenuKey key);
    // The button or the menu for the viewport (call after the scene's own items).
    void append(render::RenderFrame& frame);
    PauseMenu& menu() { return menu_; }

    // Adds `menu` (the menu's state and its items' places) and `settings` (list, set one) to
    // a console.
    void addConsoleCommands(Console& console);

    // Problems met while keeping the settings, since the last call (for the window to show).
    std::vector<std::string> takeMessages();

    // Lays the settings over scene now (the shell does it by itself as each scene loads).
    void applyToScene(Scene& scene);

  private:
    class SceneState;
    bool takeTouch(const TouchEvent& e);
    void handle(MenuAction action);
    void layoutMenu();
    void applyAudio();
    void report(const std::string& message);

    Engine& engine_;
    std::unique_ptr<SettingsStore> store_;
    GameShellNames names_;
    Settings settings_;
    PauseMenu menu_;
    std::function<void()> onPause_;
    std::vector<std::string> messages_;
    // Shared with the scene services, so a scene that outlives the shell never calls it.
    std::shared_ptr<GameShell*> self_;
};

}  // namespace sb::shell
