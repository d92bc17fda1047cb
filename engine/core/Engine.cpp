/*
 * Holds the running scene and drives it frame by frame. frame() moves the clock, then runs starts,
 * fixed physics steps, updates, routines, delayed calls, late updates and removals, and last loads
 * the scene named in pendingScene_. Both loaders build the next scene in full before dropping the
 * old one, so a failed load leaves the running scene in place. Each replacement zeroes
 * physicsAccumulator_, so no part of a physics step carries over. While documents are kept, parsed
 * files and built scenes stay in memory and later loads copy from them.
 */
#include "engine/core/Engine.h"

#include <fstream>

#include "engine/core/JsonReader.h"
#include "engine/core/SceneLoader.h"

namespace sb {

Engine::Engine(const TypeRegistry& types, EngineConfig config)
    : types_(types), config_(std::move(config)) {
}

Engine::~Engine() {
    // The scene goes first, while the engine's other members still exist for anything its teardown
    // reaches.
    scene_.reset();
}

std::unique_ptr<Scene> Engine::makeScene(const std::string& name) {
    auto scene = std::make_unique<Scene>(*this, name);
    // Services are added while the scene is still empty, before a loader puts objects in it.
    for (auto& factory : serviceFactories_) factory(*scene);
    return scene;
}

Scene& Engine::createEmptyScene(const std::string& name) {
    // Unlike the loaders, this drops the old scene before the new one is made, as there is no data
    // that could be refused.
    scene_.reset();
    physicsAccumulator_ = 0.0;
    scene_ = makeScene(name);
    return *scene_;
}

std::string Engine::scenePath(const std::string& name) const {
    return config_.dataRoot + "/scenes/" + name + ".json";
}

void Engine::keepSceneDocuments(bool keep) {
    keepDocuments_ = keep;
    if (!keep) {
        documents_.clear();
        keptScenes_.clear();
    }
}

std::shared_ptr<const DataValue> Engine::readSceneDocument(const std::string& rel,
                                                           std::string& err) {
    if (keepDocuments_) {
        auto kept = documents_.find(rel);
        if (kept != documents_.end()) return kept->second;
    }
    auto doc = std::make_shared<DataValue>();
    // A failed read stores nothing, so the next request tries the file again.
    if (!readJsonFile(config_.dataRoot + "/" + rel, rel, *doc, err)) return nullptr;
    if (keepDocuments_) documents_[rel] = doc;
    return doc;
}

bool Engine::loadSceneNow(const std::string& name, std::string& err) {
    // The name becomes part of a file path, so one like "../a" is refused before any path is
    // built.
    if (!isPlainAssetName(name)) {
        err = "scene name '" + name + "' is not a plain name (letters, digits, '_' and '-')";
        return false;
    }
    const std::string rel = "scenes/" + name + ".json";
    auto kept = keptScenes_.find(name);
    // A scene already kept is loaded without its file having to exist any more.
    if (kept == keptScenes_.end() && !std::ifstream(scenePath(name), std::ios::binary)) {
        err = "scene '" + name + "': cannot open " + rel;
        return false;
    }
    auto next = makeScene(name);
    std::vector<GameObject*> toEnter;
    std::shared_ptr<Scene> shareFrom;
    if (keepDocuments_) {
        if (kept == keptScenes_.end()) {
            std::shared_ptr<const DataValue> doc = readSceneDocument(rel, err);
            if (!doc) return false;
            // The kept scene is made directly, without the service factories, and is never
            // entered; it serves as the source for copies.
            KeptScene built{std::make_shared<Scene>(*this, name), {}};
            if (!buildSceneFromData(*this, *doc, rel, *built.scene, built.live, err)) return false;
            built.shareTemplates = templatesStandAlone(*built.scene, built.live);
            kept = keptScenes_.emplace(name, std::move(built)).first;
        }
        // shareFrom is set only if the templates were found to stand alone. Otherwise it is null
        // and the last argument of the copy is true.
        shareFrom = kept->second.shareTemplates ? kept->second.scene : nullptr;
        copyBuiltScene(*kept->second.scene, kept->second.live, *next, toEnter, !shareFrom);
    } else {
        std::shared_ptr<const DataValue> doc = readSceneDocument(rel, err);
        if (!doc || !buildSceneFromData(*this, *doc, rel, *next, toEnter, err)) return false;
    }
    // A load still waiting is dropped in favour of this one. Clearing before the old scene goes
    // means that a request made during its teardown or during enter() is kept.
    pendingScene_.clear();
    scene_.reset();
    physicsAccumulator_ = 0.0;
    scene_ = std::move(next);
    // Only now: what the last scene did as it went must not reach the new one's templates.
    if (shareFrom) scene_->shareTemplates(std::move(shareFrom));
    scene_->enter(toEnter);
    return true;
}

bool Engine::loadSceneFromText(const std::string& text, const std::string& fileName,
                               std::string& err) {
    // The scene is named "test" whatever fileName says, and neither the name check nor the kept
    // scenes are involved.
    auto next = makeScene("test");
    std::vector<GameObject*> toEnter;
    if (!buildSceneFromText(*this, text, fileName, *next, toEnter, err)) return false;
    scene_.reset();
    physicsAccumulator_ = 0.0;
    scene_ = std::move(next);
    scene_->enter(toEnter);
    return true;
}

void Engine::frame(float dt, float realDt) {
    FrameProfile* profile = profile_;
    if (profile) ++profile->frames;
    if (paused_) {
        // A negative realDt means none was given. While paused, dt is saved as real time before it
        // is zeroed, so frame(0.02) adds 0 to time and 0.02 to realTime.
        if (realDt < 0.0f) realDt = dt;
        dt = 0.0f;
    }
    time_.deltaTime = dt;
    time_.realDeltaTime = realDt < 0.0f ? dt : realDt;
    time_.time += dt;
    time_.realTime += time_.realDeltaTime;
    ++time_.frameCount;
    // A paused game has no player: the frame-input hook (the autopilot) waits with it.
    if (frameInput_ && !paused_) {
        FrameProfileScope timed(profile, FramePhase::FrameInput);
        frameInput_(*this);
    }
    input_.beginFrame();

    if (Scene* s = scene_.get()) {
        {
            // Starts come first, so a control in a freshly loaded scene is set up before the
            // first finger reaches it.
            FrameProfileScope timed(profile, FramePhase::Starts);
            s->runStarts();
            s->runInputServices();
        }
        physicsAccumulator_ += dt;
        const double step = time_.fixedDeltaTime;
        // Time left over waits for the next frame. With a step of 0.02, a dt of 0.05 runs two
        // steps and leaves 0.01; another 0.05 makes 0.06 and runs three. The 1e-9 lets a sum that
        // rounding left just under a step still count as one.
        while (physicsAccumulator_ + 1e-9 >= step) {
            physicsAccumulator_ -= step;
            time_.inPhysicsStep = true;
            if (profile) ++profile->physicsSteps;
            s->runPhysicsStep(time_.fixedDeltaTime);
            time_.inPhysicsStep = false;
        }
        if (s->hasQueuedContacts()) {
            // No step this frame: the contacts come where a step would have brought them.
            FrameProfileScope timed(profile, FramePhase::PhysicsWorld);
            s->runStarts();
            s->deliverQueuedContacts();
            s->flushRemovals(false);
        }
        {
            FrameProfileScope timed(profile, FramePhase::Update);
            s->runUpdate();
        }
        {
            FrameProfileScope timed(profile, FramePhase::Calls);
            // Routines run before delayed calls, and late updates after both, so onLateUpdate sees
            // what they changed.
            s->runRoutines();
            s->runDelayedCalls();
        }
        s->runLateUpdate();
        FrameProfileScope timed(profile, FramePhase::Removals);
        s->flushRemovals();
    }

    // The switch waits until the scene's own work for this frame is over, so the scene is not
    // destroyed while its code is running.
    if (!pendingScene_.empty()) {
        FrameProfileScope timed(profile, FramePhase::SceneLoad);
        std::string name = std::move(pendingScene_);
        // Emptied before the load, so a scene that fails to load is logged once and not tried
        // again every frame.
        pendingScene_.clear();
        std::string err;
        if (!loadSceneNow(name, err)) log_.error(err);
    }
}

}  // namespace sb
