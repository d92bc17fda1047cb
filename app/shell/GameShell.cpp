/*
 * Joins the pause menu, the player's settings and the running engine. Touches reach the menu first
 * through the input filter, keys come in through navigate(), and both end in handle(), which
 * pauses, resumes, changes scene or applies settings. Settings go to the audio buses at once and
 * to a scene through the SceneState attached to it, which remembers the scene's own values so that
 * repeated changes do not add up. Each entry point that uses the menu's geometry lays the menu out
 * again first, since the scene or window size may have changed.
 */
#include "app/shell/GameShell.h"

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <unordered_map>

#include "engine/audio/AudioDevice.h"
#include "engine/console/Console.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneService.h"
#include "engine/input/ControlLayout.h"

namespace sb::shell {

namespace {

// Float fields are written through their text form, as the console does; no reference is
// ever resolved for them.
class NoRefs : public RefResolver {
  public:
    GameObject* object(std::string_view, std::string& err) const override {
        err = "no references here";
        return nullptr;
    }
    Assets* assets() const override { return nullptr; }
};

}  // namespace

// What the shell laid over one scene, and the scene's own values it started from. It lives
// and dies with its scene; on the scene's first frame (after the starts, before any finger is
// routed) it lays the settings over it.
class GameShell::SceneState : public SceneService {
  public:
    // The shared pointer leads to a cell holding the shell's address. The shell's destructor nulls
    // that cell, so a scene that outlives the shell finds null instead of a dangling pointer.
    SceneState(Scene& scene, std::shared_ptr<GameShell*> shell)
        : scene_(scene), shell_(std::move(shell)) {}

    void onInput() override {
        if (applied_) return;
        applied_ = true;
        if (*shell_) (*shell_)->applyToScene(scene_);
    }

    input::ControlLayout layout;
    // Each camera speed as it was before any sensitivity was applied, recorded the first time
    // applyToScene() meets the component.
    std::unordered_map<const Component*, float> baseSpeeds;

  private:
    Scene& scene_;
    std::shared_ptr<GameShell*> shell_;
    bool applied_ = false;
};

GameShell::GameShell(Engine& engine, std::unique_ptr<SettingsStore> store, GameShellNames names)
    : engine_(engine),
      store_(std::move(store)),
      names_(std::move(names)),
      self_(std::make_shared<GameShell*>(this)) {
    std::shared_ptr<GameShell*> self = self_;
    // The factory is not removed when the shell goes, so it captures the shared cell and not this.
    engine_.addServiceFactory(
        [self](Scene& scene) { scene.addService(std::make_unique<SceneState>(scene, self)); });
    // A scene that is already loaded gets its state directly; the factory serves the later ones.
    if (Scene* scene = engine_.scene())
        scene->addService(std::make_unique<SceneState>(*scene, self));
    // This filter captures this directly, which is why the destructor has to clear it.
    engine_.input().setFilter([this](const TouchEvent& e) { return takeTouch(e); });
    applyAudio();
}

// Leaves the engine unpaused, since the menu that could resume it goes away with the shell.
GameShell::~GameShell() {
    *self_ = nullptr;
    engine_.input().setFilter({});
    engine_.setPaused(false);
}

// Even when loading fails, whatever settings_ then holds is applied to the audio and the current
// scene, so the game runs on and the problem is queued as a message.
bool GameShell::loadSettings(std::string& problem) {
    const bool ok = store_->load(settings_, problem);
    if (!ok) report(problem);
    applyAudio();
    if (Scene* scene = engine_.scene()) applyToScene(*scene);
    return ok;
}

// The change takes effect before it is saved. A false return therefore means only that it was not
// kept: the new values stay in force for this run.
bool GameShell::changeSettings(const Settings& s, std::string& err) {
    err.clear();
    settings_ = s;
    applyAudio();
    if (Scene* scene = engine_.scene()) applyToScene(*scene);
    if (store_->save(settings_, err)) return true;
    report("settings: " + err);
    return false;
}

void GameShell::report(const std::string& message) {
    messages_.push_back(message);
}

std::vector<std::string> GameShell::takeMessages() {
    std::vector<std::string> out;
    out.swap(messages_);
    return out;
}

void GameShell::applyAudio() {
    auto* audio = engine_.module<audio::AudioDevice>();
    if (!audio) return;
    audio->setBusVolume(audio::AudioBus::Music, settings_.musicVolume);
    audio->setBusVolume(audio::AudioBus::Effects, settings_.effectsVolume);
}

// Can be run again at any time, because speeds are always worked out from the recorded base. With
// a base of 2, a sensitivity of 1.5 writes 3, and a later 0.5 writes 1, not 1.5. A scene without a
// SceneState is left alone.
void GameShell::applyToScene(Scene& scene) {
    auto* state = scene.service<SceneState>();
    if (!state) return;
    state->layout.apply(scene, settings_.leftHanded, settings_.controlSize);
    static const NoRefs noRefs;
    for (const std::string& path : names_.cameraSpeedFields) {
        // Each path reads Type.field. One that names an unknown type or field, or a field that is
        // read-only or not a float, is skipped without a message.
        const size_t dot = path.find('.');
        const TypeInfo* type = engine_.types().find(path.substr(0, dot));
        const FieldInfo* field = type ? type->field(path.substr(dot + 1)) : nullptr;
        if (!field || field->kind != "float" || field->readOnly) continue;
        for (const auto& object : scene.objects()) {
            Component* c = object->getComponent(*type);
            if (!c) continue;
            // try_emplace inserts only for a component not seen before, so the field is read as
            // the base once, before the first scaled value is written over it.
            auto [it, fresh] = state->baseSpeeds.try_emplace(c, 0.0f);
            if (fresh) it->second = std::strtof(field->toText(*c).c_str(), nullptr);
            char text[32];
            // Nine significant digits are enough for a float to survive the trip through text
            // unchanged.
            std::snprintf(text, sizeof text, "%.9g",
                          static_cast<double>(it->second * settings_.cameraSensitivity));
            std::string err;
            (void)field->fromText(*c, text, noRefs, err);
        }
    }
}

void GameShell::layoutMenu() {
    const Scene* scene = engine_.scene();
    const std::string name = scene ? scene->name() : "";
    const bool game = name == names_.gameScene, title = name == names_.titleScene;
    // In play the button sits under the HUD's corner panel; on the title, in the empty
    // corner; the ending plays itself out in seconds and shows none (Escape still pauses).
    menu_.setButtonShown(game || title);
    menu_.layout(engine_.config().screenWidth, engine_.config().screenHeight, engine_.safeArea(),
                 game, !name.empty() && !title,
                 game ? PauseMenu::kButtonTop : PauseMenu::kButtonTopWithoutHud);
}

// The layout comes first so that the touch is tested against where the items are now. The result
// tells the input whether the menu took the touch.
bool GameShell::takeTouch(const TouchEvent& e) {
    layoutMenu();
    MenuAction action = MenuAction::None;
    const bool taken = menu_.touch(e, settings_, action);
    handle(action);
    return taken;
}

void GameShell::handle(MenuAction action) {
    std::string err;
    switch (action) {
        case MenuAction::None:
            break;
        case MenuAction::Pause:
            pause();
            break;
        case MenuAction::Resume:
            resume();
            break;
        // Resuming first closes the menu and lifts the engine and audio pause, so the scene being
        // loaded does not start paused. Quitting to the title does the same.
        case MenuAction::Restart:
            resume();
            engine_.loadScene(names_.gameScene);
            break;
        case MenuAction::QuitToTitle:
            resume();
            engine_.loadScene(names_.titleScene);
            break;
        // The menu has already edited settings_ in place, so this applies and saves what is there.
        // The error can be dropped because changeSettings() has queued it as a message.
        case MenuAction::SettingsChanged:
            (void)changeSettings(settings_, err);
            break;
    }
}

// Does nothing when already paused, so the callback runs once for each real pause.
void GameShell::pause() {
    if (paused()) return;
    layoutMenu();
    menu_.setOpen(true);
    engine_.setPaused(true);
    // Every finger the scene holds ends as a cancel; the shell lets these through.
    engine_.input().cancelAll();
    if (onPause_) onPause_();
    if (auto* audio = engine_.module<audio::AudioDevice>()) audio->setPaused(true);
}

void GameShell::resume() {
    if (!paused()) return;
    menu_.setOpen(false);
    engine_.setPaused(false);
    if (auto* audio = engine_.module<audio::AudioDevice>()) audio->setPaused(false);
}

// Keys take the same route as touches: the menu turns them into an action and handle() carries it
// out.
void GameShell::navigate(MenuKey key) {
    layoutMenu();
    handle(menu_.navigate(key, settings_));
}

void GameShell::append(render::RenderFrame& frame) {
    layoutMenu();
    menu_.append(frame, settings_);
}

// Both handlers capture this, so the console must not run them once the shell is gone. They return
// false when the number of words is wrong.
void GameShell::addConsoleCommands(Console& console) {
    console.addCommand(
        {"menu", "menu", "print the pause menu's state and where each of its items is on screen",
         [this](CommandCall& c) {
             if (c.words.size() != 1) return false;
             layoutMenu();
             c.out << "menu " << (menu_.isOpen() ? "open" : "closed") << "\n";
             for (const MenuItem& item : menu_.items()) {
                 char line[200];
                 // Prints each item's centre, not its corner: x 100 with width 40 is reported as
                 // 120. A script can use that point to press the item.
                 std::snprintf(line, sizeof line, "item %s at %.0f %.0f size %.0f %.0f",
                               item.name.c_str(),
                               static_cast<double>(item.rect.x + 0.5f * item.rect.z),
                               static_cast<double>(item.rect.y + 0.5f * item.rect.w),
                               static_cast<double>(item.rect.z), static_cast<double>(item.rect.w));
                 c.out << line;
                 // The part of the name before the first dot is looked up as a setting; a name
                 // without a dot is used whole. Items with no value text print only their place.
                 const std::string setting = item.name.substr(0, item.name.find('.'));
                 const std::string value = PauseMenu::valueText(setting, settings_);
                 if (!value.empty()) c.out << " value " << value;
                 c.out << "\n";
             }
             return true;
         }});
    console.addCommand({"settings", "settings [NAME VALUE]",
                        "print every setting, or change one as the menu would (and keep it)",
                        [this](CommandCall& c) {
                            if (c.words.size() == 1) {
                                for (const std::string& name : settingNames())
                                    c.out << "setting " << name << " = "
                                          << settingText(settings_, name) << "\n";
                                c.out << "settings kept in " << store_->where() << "\n";
                                return true;
                            }
                            if (c.words.size() != 3) return false;
                            // The new value is parsed into a copy, so a rejected name or value
                            // leaves the live settings untouched.
                            Settings next = settings_;
                            if (!setSettingFromText(next, c.words[1], c.words[2], c.err))
                                return false;
                            std::string err;
                            // A failed save is printed but the command still succeeds, because the
                            // change is already in effect.
                            if (!changeSettings(next, err))
                                c.out << "settings: not kept: " << err << "\n";
                            return true;
                        }});
}

}  // namespace sb::shell
