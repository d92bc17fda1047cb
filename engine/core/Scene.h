#pragma once
// The running scene: its objects, templates, pending calls, routines and the
// services of the engine modules.
#include <map>
#include <memory>
#include <queue>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/SceneService.h"
#include "engine/core/Scheduler.h"

namespace sb {

class Engine;
struct Contact;

// A copy of objects under way (a spawn, a kept scene copied whole): where each part went, and
// the pairs of components whose fields wait until every part exists, since a field may refer
// to any part of the copy.
struct ObjectCopy {
    CopyRemap remap;
    std::vector<std::pair<const Component*, Component*>> components;
    // The field values as the originals have them now; references into what was copied are
    // redirected to the copy's own parts.
    void copyFields() const;
};

class Scene {
  public:
    Scene(Engine& engine, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const { return engine_; }
    const std::string& name() const { return name_; }

    // --- building (the loader, tests) ---
    // A live object, created now; its components are created as they are added.
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    // An object that only exists as data: a template or a not-yet-entered object.
    GameObject& createDetachedObject(std::string name, GameObject* parent, bool isTemplate);
    // Attaches a component. On a live object it is created at once; on a detached
    // one (the loader, a template) creation waits for enter().
    Component& attachComponent(GameObject& object, const TypeInfo& type);
    // Brings detached live objects into the scene in order: activity, creation, enable.
    void enter(const std::vector<GameObject*>& objects);
    void addTemplate(GameObject& root);
    // Copies src and its subtree (from this or another scene) as detached objects under parent,
    // templates if isTemplate: names, tags, activity, local transforms and components with
    // their enabled flags, parents before children as a load makes them. The fields follow in
    // copy.copyFields(). Each object made is added to made, if given.
    GameObject& copyDetached(const GameObject& src, GameObject* parent, bool isTemplate,
                             ObjectCopy& copy, std::vector<GameObject*>* made);

    // --- queries ---
    GameObject* find(std::string_view name) const;  // active objects only, first in order
    // For GameObject: an object of that name became active or inactive in the hierarchy, or was
    // renamed from or to it, so what find() gives for that name may have changed.
    void noteFindableChange(std::string_view name);
    int countActive(std::string_view name) const;
    TemplateRef templateNamed(std::string_view name) const;
    // A path of names from the scene's roots ("Canvas_UI/Joystick/Knob"), active or not.
    GameObject* findPath(std::string_view path) const;
    // The first object of that name the scene has built, entered or still waiting to enter,
    // active or not (no template): what find() will see once a load is in, for the checks run
    // before it enters (Component::checkLoaded).
    GameObject* findBuilt(std::string_view name) const;
    int spawnCount(std::string_view templateName) const;
    size_t liveObjectCount() const;
    // Objects built and not yet entered: those of a load or a copy under way, none between
    // them. What enter() takes in leaves the list, so it never grows with the spawns.
    size_t waitingToEnterCount() const { return detached_.size(); }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    // Every template object (all levels), in the order a load makes them. A scene sharing
    // another's templates gets its own copy of all of them first: whoever asks may change them.
    const std::vector<std::unique_ptr<GameObject>>& templates() const;

    // --- templates shared with a kept scene (Engine::keepSceneDocuments) ---
    // This scene, copied from source without its templates, uses source's until it uses one:
    // a template is copied into this scene (as a load of the file would have made it) the first
    // time anything reaches it (TemplateRef::get, the console's "@name", templates()), and
    // that copy is the one every later use gets. The references a copy makes keep pointing
    // to source's templates; TemplateRef::get turns them into this scene's copies. source
    // stays untouched and alive as long as this scene. Only for a source whose references
    // into templates are all template references (see templatesStandAlone).
    void shareTemplates(std::shared_ptr<const Scene> source);
    // The template to use for root, a template root of this scene: this scene's own copy if
    // a scene shares its templates (made now if not yet), else root itself.
    GameObject* templateInUse(GameObject& root) const;

    // --- run time ---
    GameObject* spawn(const GameObject& templateRoot, const glm::vec3& position,
                      const glm::quat& rotation);
    // After the current step, or after delaySeconds of game time.
    void destroy(GameObject& object, float delaySeconds = 0.0f);
    void deliverContact(GameObject& object, const Contact& contact);
    // A contact start from a collider tagged `tag`, raised from outside the physics world
    // (the console): delivered where the next physics step delivers its contacts, or, in a
    // frame with no step, at the same point of the frame (see Engine.h).
    void queueContact(GameObject& object, std::string tag);
    bool hasQueuedContacts() const { return !queuedContacts_.empty(); }
    // Delivers the queued contacts to the objects still there.
    void deliverQueuedContacts();

    Scheduler& scheduler() { return scheduler_; }
    const Scheduler& scheduler() const { return scheduler_; }
    // The engine's table of live objects, where this scene's objects and components keep
    // their cells.
    LiveTable& liveTable() const { return live_; }
    RoutineRunner& routines() { return routines_; }

    template <class S>
    S* service() const {
        auto it = services_.find(std::type_index(typeid(S)));
        return it == services_.end() ? nullptr : static_cast<S*>(it->second.get());
    }
    template <class S>
    void addService(std::unique_ptr<S> s) {
        serviceOrder_.push_back(s.get());
        services_[std::type_index(typeid(S))] = std::move(s);
    }
    const std::vector<SceneService*>& services() const { return serviceOrder_; }

    // --- frame phases, in the engine's order (see Engine.h) ---
    void runStarts();
    void runPhysicsStep(float dt);
    void runUpdate();
    void runRoutines();
    void runDelayedCalls();
    void runLateUpdate();
    // Removes the objects asked to go. Timed removals that have fallen due are
    // taken only at the end of the frame (withTimed), after the delayed calls,
    // so a call and a removal due at the same moment both happen.
    void flushRemovals(bool withTimed = true);
    void runInputServices();

    // For GameObject and Component.
    void onComponentEnabled(Component& c, bool enabled);

  private:
    GameObject& ownCopyOf(const GameObject& sharedRoot);
    void copyAllTemplates();
    void collectSubtree(GameObject& root, std::vector<GameObject*>& out);
    void createComponent(Component& c);
    void destroyComponent(Component& c);

    Engine& engine_;
    LiveTable& live_;
    // The kept scene whose templates this one shares, if any: first, so it goes after
    // everything of this scene that may refer to it.
    std::shared_ptr<const Scene> templateSource_;
    // Of a source: the scene sharing its templates now, which copies each on first use.
    mutable Scene* sharer_ = nullptr;
    // Of a sharer: its own copy of each of source's template roots used so far.
    std::unordered_map<const GameObject*, GameObject*> ownCopies_;
    bool allTemplatesOwn_ = false;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;    // live, in creation order
    std::vector<std::unique_ptr<GameObject>> detached_;   // built, not entered yet
    std::vector<std::unique_ptr<GameObject>> templates_;  // template objects (all levels)
    std::map<std::string, GameObject*, std::less<>> templateRoots_;
    // What find() answered for each name asked, while no object of that name has become active
    // or inactive, gone or been renamed since: the game asks for the same few names every frame
    // (the edge arrow six), each a look through every object, while bullets and effects of
    // other names come and go.
    mutable std::map<std::string, GameObject*, std::less<>> found_;
    // The live components in update order, one list per frame hook, holding only those whose
    // type has the hook: most have none, and a frame's three passes over thousands of
    // components went mostly to calling empty ones.
    std::vector<Component*> physicsSteppers_;
    std::vector<Component*> updaters_;
    std::vector<Component*> lateUpdaters_;
    void listComponent(Component& c);
    std::vector<Ref<Component>> pendingStart_;
    // Set when a component is created or switched on: only then can a waiting
    // component have become ready to start.
    bool startsDirty_ = false;
    std::vector<GameObject*> removals_;
    struct TimedRemoval {
        double due;
        uint64_t seq;
        Ref<GameObject> object;
        bool operator>(const TimedRemoval& o) const {
            return due != o.due ? due > o.due : seq > o.seq;
        }
    };
    std::priority_queue<TimedRemoval, std::vector<TimedRemoval>, std::greater<TimedRemoval>>
        timedRemovals_;
    uint64_t removalSeq_ = 0;
    std::map<std::string, int, std::less<>> spawnCounts_;
    struct QueuedContact {
        Ref<GameObject> object;
        std::string tag;
    };
    std::vector<QueuedContact> queuedContacts_;
    Scheduler scheduler_;
    RoutineRunner routines_;
    std::unordered_map<std::type_index, std::unique_ptr<SceneService>> services_;
    std::vector<SceneService*> serviceOrder_;
    bool tearingDown_ = false;
};

}  // namespace sb
