#pragma once
// The engine: clocks, input, assets, the error log and the running scene.
//
// One frame, in this order (Engine::frame):
//   1. clocks advance by the frame time;
//      then the frame-input hook (setFrameInput) may queue touches for this frame;
//   2. start point: onStart of every component not yet started;
//   3. input: the queued touches are applied, the event system routes pointer
//      events (down, drag, up) to interface elements;
//   4. physics steps of 0.02 s, as many as the accumulated time allows; each:
//      start point, onPhysicsStep of the components, the world steps, contact
//      events (onContact), removals asked for during the step. Contacts queued
//      from outside the world (Scene::queueContact, the console) come with the
//      first step's contact events; in a frame with no step, at this point after
//      a start point, followed by the removals they asked for;
//   5. start point, then onUpdate of every component, in creation order
//      (a component added during this phase first updates next frame);
//   6. timed routines whose wait is over;
//   7. delayed and repeating calls that are due;
//   8. onLateUpdate, then the modules' late work (animation and its events,
//      interface fades, particles);
//   9. removals: objects asked to go (at once, or whose delay ran out) go now,
//      with their children, pending calls and routines (objects asked to go at
//      once during a physics step already went at the end of that step);
//  10. scene change: a scene asked for with loadScene replaces the running one.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/DataValue.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SafeArea.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"

namespace sb {

struct EngineConfig {
    std::string dataRoot = ".";  // folder holding scenes/ and assets/
    int screenWidth = 1280;      // pixels the interface is laid out on
    int screenHeight = 720;
};

class Engine {
  public:
    explicit Engine(const TypeRegistry& types, EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    const TypeRegistry& types() const { return types_; }
    // Where every object and component of this engine's scenes keeps its cell.
    LiveTable& liveTable() { return liveTable_; }
    Assets& assets() { return assets_; }
    Log& log() { return log_; }
    Input& input() { return input_; }
    const Time& time() const { return time_; }
    Time& mutableTime() { return time_; }
    const EngineConfig& config() const { return config_; }
    void setScreenSize(int w, int h) {
        config_.screenWidth = w;
        config_.screenHeight = h;
    }
    // Of the screen the interface is laid out on. Takes effect at the next layout (the next
    // frame's input).
    const SafeArea& safeArea() const { return safeArea_; }
    void setSafeArea(const SafeArea& area) { safeArea_ = area; }

    Scene* scene() const { return scene_.get(); }

    // Asks for a scene by name; it replaces the running one at the end of the frame.
    void loadScene(const std::string& name) { pendingScene_ = name; }
    bool hasPendingScene() const { return !pendingScene_.empty(); }
    // Loads now, between frames. False, with err naming file, object and field,
    // if the scene cannot be loaded; the running scene then stays.
    [[nodiscard]] bool loadSceneNow(const std::string& name, std::string& err);
    // Loads scene data from text (tests); fileName only names it in errors.
    [[nodiscard]] bool loadSceneFromText(const std::string& text, const std::string& fileName,
                                         std::string& err);
    // An empty scene with the modules' services, made running at once (tests).
    Scene& createEmptyScene(const std::string& name);
    std::string scenePath(const std::string& name) const;
    // Keeps what scene loads read in memory: every file parsed (a scene, the files it
    // includes) and, for a scene loaded by name, the scene as built before it ran. A
    // later load of that name copies the kept scene (the same objects, fields and
    // references as a build of the file) without reading, parsing or building again:
    // for programs that load the same scenes thousands of times (the fuzzers, the
    // field sweep). Off by default, so a game reads its files afresh at each load.
    void keepSceneDocuments(bool keep);
    // The parsed data file at rel, a path under the data root ("scenes/Title.json"):
    // the kept one if documents are kept. Null with err naming the file when it
    // cannot be opened or is not valid data.
    std::shared_ptr<const DataValue> readSceneDocument(const std::string& rel, std::string& err);

    // Runs one frame of dt seconds of game time; realDt < 0 means the same.
    void frame(float dt, float realDt = -1.0f);

    // A paused game's frames pass no game time: frame(dt) runs as frame(0, dt), so input is
    // still applied (fingers let go) while nothing moves, counts down or steps physics; the
    // frame-input hook is not called.
    void setPaused(bool paused) { paused_ = paused; }
    bool paused() const { return paused_; }

    // Called at the start of every frame, after the clocks and before the input
    // is applied, so what it queues is handled in the same frame as real input.
    // Outlives scene loads; an empty function removes it.
    void setFrameInput(std::function<void(Engine&)> hook) { frameInput_ = std::move(hook); }

    // Profiling: while set, each frame adds its time per phase to the profile (which must
    // outlive its use); null stops it.
    void setProfile(FrameProfile* profile) { profile_ = profile; }
    FrameProfile* profile() const { return profile_; }

    // Engine modules add their per-scene services here.
    void addServiceFactory(std::function<void(Scene&)> factory) {
        serviceFactories_.push_back(std::move(factory));
    }
    // Engine-wide module objects (the audio device, the clip library...).
    template <class T>
    T* module() const {
        auto it = modules_.find(std::type_index(typeid(T)));
        return it == modules_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    template <class T>
    void setModule(std::shared_ptr<T> m) {
        modules_[std::type_index(typeid(T))] = std::move(m);
    }

  private:
    std::unique_ptr<Scene> makeScene(const std::string& name);
    void replaceScene(std::unique_ptr<Scene> next);

    // First, so that it goes last: every scene, kept scene and Ref held by a member (the
    // input's targets) goes before its cells do.
    LiveTable liveTable_;
    const TypeRegistry& types_;
    EngineConfig config_;
    SafeArea safeArea_;
    Assets assets_;
    Log log_;
    Input input_;
    Time time_;
    double physicsAccumulator_ = 0.0;
    bool paused_ = false;
    std::unique_ptr<Scene> scene_;
    std::string pendingScene_;
    std::function<void(Engine&)> frameInput_;
    FrameProfile* profile_ = nullptr;
    std::vector<std::function<void(Scene&)>> serviceFactories_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> modules_;
    bool keepDocuments_ = false;
    std::map<std::string, std::shared_ptr<const DataValue>> documents_;
    struct KeptScene {
        // Built, never entered; shared with the scene copied from it when its templates can be
        // (templatesStandAlone), which then copies only those it uses.
        std::shared_ptr<Scene> scene;
        std::vector<GameObject*> live;
        bool shareTemplates = false;
    };
    std::map<std::string, KeptScene> keptScenes_;
};

}  // namespace sb
