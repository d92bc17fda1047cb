/*
 * Owns a scene's objects and takes them through creation, the phases of a frame and removal.
 * Objects are built detached; enter() makes them live, then lists and creates their components,
 * while templates stay in a list of their own and serve as sources for copies. A created component
 * waits in pendingStart_ until runStarts() finds it active, and the physics, update and late
 * update passes skip it until then. destroy() only queues a request, and flushRemovals() runs the
 * closing callbacks and frees the objects, so the lists can be walked by index while callbacks add
 * to them.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <functional>

#include "engine/core/Assert.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace sb {

Scene::Scene(Engine& engine, std::string name)
    : engine_(engine), live_(engine.liveTable()), name_(std::move(name)) {
}

// Component callbacks come first, while all objects and services still exist. The services go
// last, so they outlive the objects.
Scene::~Scene() {
    tearingDown_ = true;
    routines_.clear();
    for (auto& o : objects_) {
        o->removing_ = true;
        for (auto& c : o->components_)
            if (c->internal_.created && !c->internal_.destroyed) destroyComponent(*c);
    }
    // Nothing runs from here on that could use a template.
    if (templateSource_ && templateSource_->sharer_ == this) templateSource_->sharer_ = nullptr;
    for (auto& o : objects_) o->inScene_ = false;
    // Every object goes, so none needs taking out of its parent's children one by one.
    for (const auto* list : {&objects_, &detached_, &templates_})
        for (auto& o : *list)
            if (o) o->transform_.forgetLinks();
    physicsSteppers_.clear();
    updaters_.clear();
    lateUpdaters_.clear();
    objects_.clear();
    detached_.clear();
    templates_.clear();
    serviceOrder_.clear();
    services_.clear();
}

GameObject& Scene::createDetachedObject(std::string name, GameObject* parent, bool isTemplate) {
    SB_ASSERT(!parent || (parent->isTemplate_ == isTemplate && &parent->scene_ == this),
              "a child belongs to its parent's scene and is a template exactly when it is");
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& o = *object;
    o.isTemplate_ = isTemplate;
    if (parent) o.transform_.setParent(&parent->transform_, false);
    (isTemplate ? templates_ : detached_).push_back(std::move(object));
    return o;
}

GameObject& Scene::createObject(std::string name, GameObject* parent) {
    GameObject& o = createDetachedObject(std::move(name), parent, false);
    enter({&o});
    return o;
}

// On a live object the component is listed before it is created, as in enter(): if its onCreate
// attaches another component, that one comes later in the update lists.
Component& Scene::attachComponent(GameObject& object, const TypeInfo& type) {
    std::unique_ptr<Component> made = type.create();
    Component& c = *made;
    c.track(live_);
    c.owner_ = &object;
    object.components_.push_back(std::move(made));
    if (object.inScene_ && !object.isTemplate_) {
        listComponent(c);
        createComponent(c);
    }
    return c;
}

void Scene::listComponent(Component& c) {
    const TypeInfo& type = c.type();
    if (type.hasPhysicsStep) physicsSteppers_.push_back(&c);
    if (type.hasUpdate) updaters_.push_back(&c);
    if (type.hasLateUpdate) lateUpdaters_.push_back(&c);
}

// Roots are looked up by name, so a second root of the same name replaces the first in
// templateNamed().
void Scene::addTemplate(GameObject& root) {
    templateRoots_[root.name()] = &root;
}

// The component joins pendingStart_ before onCreate runs, so anything onCreate creates starts
// after it. onCreate may also change the component's state, which is why the flags are read only
// afterwards.
void Scene::createComponent(Component& c) {
    c.internal_.created = true;
    pendingStart_.emplace_back(&c);
    startsDirty_ = true;
    c.onCreate();
    if (!c.internal_.destroyed && c.isActiveAndEnabled()) {
        // Set before the call, so that switching the component off inside onEnable counts as a
        // change and brings onDisable.
        c.internal_.wasEnabledAndActive = true;
        c.onEnable();
    }
}

// Works in passes over the whole batch: move, refresh activity, list, create. When the first
// onCreate runs, the other objects of the batch are already live with their activity settled, and
// their components stand in the update lists in batch order.
void Scene::enter(const std::vector<GameObject*>& objects) {
    // Move ownership from the detached list, keeping the given order. A load, a copy of a kept
    // scene and a spawn enter all that is waiting, in the order it was made: that is one pass.
    // Otherwise a few objects are looked up, and many through an index of the list.
    objects_.reserve(objects_.size() + objects.size());
    // When the batch equals the waiting list, the object at position k of one is at position k of
    // the other, and no search is needed.
    const bool whole = objects.size() == detached_.size() &&
                       std::equal(objects.begin(), objects.end(), detached_.begin(),
                                  [](const GameObject* o, const auto& d) { return o == d.get(); });
    // In a whole batch an object whose parent is still detached has that parent in the batch,
    // and the parent's refresh below reaches it: refreshing it again would walk its subtree once
    // more for every level above it.
    std::vector<GameObject*> tops;
    if (whole) {
        tops.reserve(objects.size());
        for (GameObject* o : objects) {
            const Transform* parent = o->transform_.parent();
            if (!parent || parent->gameObject().inScene_) tops.push_back(o);
        }
    }
    std::unordered_map<const GameObject*, size_t> detachedAt;
    if (!whole && detached_.size() > 32) {
        detachedAt.reserve(detached_.size());
        for (size_t i = 0; i < detached_.size(); ++i) detachedAt.emplace(detached_[i].get(), i);
    }
    for (size_t k = 0; k < objects.size(); ++k) {
        GameObject* o = objects[k];
        size_t at = detached_.size();
        if (whole) {
            at = k;
        } else if (detachedAt.empty()) {
            for (size_t i = 0; i < detached_.size(); ++i)
                if (detached_[i].get() == o) at = i;
        } else if (auto it = detachedAt.find(o); it != detachedAt.end()) {
            at = it->second;
        }
        // Skips an object that isn't waiting: it was not found, or its slot has already been
        // emptied.
        if (at == detached_.size() || !detached_[at]) continue;
        objects_.push_back(std::move(detached_[at]));
        o->inScene_ = true;
    }
    // The emptied slots go before any onCreate runs: a spawn made there comes back into enter(),
    // and its batch matches the list only if nothing else is left in it.
    detached_.erase(std::remove(detached_.begin(), detached_.end(), nullptr), detached_.end());
    for (GameObject* o : whole ? tops : objects) o->refreshActiveInHierarchy();
    for (GameObject* o : objects) {
        size_t n = o->components_.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = o->components_[i].get();
            if (c->internal_.created) continue;
            listComponent(*c);
        }
    }
    for (GameObject* o : objects) {
        size_t n = o->components_.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = o->components_[i].get();
            // An onCreate earlier in this loop may have attached a component to a later object.
            // That object is already live, so attachComponent() created the component at once and
            // it must not be created again.
            if (!c->internal_.created && !o->removing_) createComponent(*c);
        }
    }
}

// Acts only when the combined state of component and object changes. Enabling a component on an
// inactive object leaves that state false, so no callback runs. The new state is stored before the
// callback, so a switch made inside it is compared with the right value.
void Scene::onComponentEnabled(Component& c, bool enabled) {
    if (c.internal_.destroyed || tearingDown_) return;
    bool now = enabled && c.isActiveAndEnabled();
    if (now == c.internal_.wasEnabledAndActive) return;
    c.internal_.wasEnabledAndActive = now;
    if (now) startsDirty_ = true;
    if (now)
        c.onEnable();
    else
        c.onDisable();
}

// A miss is remembered as null too, so asking again for a name nobody has costs no scan. The
// answers hold only as long as noteFindableChange() is called for each change of name or activity.
GameObject* Scene::find(std::string_view name) const {
    if (auto known = found_.find(name); known != found_.end()) return known->second;
    GameObject* object = nullptr;
    for (auto& o : objects_)
        if (o->activeInHierarchy_ && o->name_ == name) {
            object = o.get();
            break;
        }
    found_.emplace(std::string(name), object);
    return object;
}

// Drops the answer instead of working out a new one; the next find() for the name scans again.
void Scene::noteFindableChange(std::string_view name) {
    if (found_.empty()) return;
    if (auto known = found_.find(name); known != found_.end()) found_.erase(known);
}

int Scene::countActive(std::string_view name) const {
    int n = 0;
    for (auto& o : objects_)
        if (o->activeInHierarchy_ && o->name_ == name) ++n;
    return n;
}

TemplateRef Scene::templateNamed(std::string_view name) const {
    auto it = templateRoots_.find(name);
    if (it != templateRoots_.end()) return TemplateRef{Ref<GameObject>(it->second)};
    // The shared one: TemplateRef::get gives this scene's copy.
    return templateSource_ ? templateSource_->templateNamed(name) : TemplateRef{};
}

// Asks the scene that owns the root, which hands back its sharer's copy if it has one. A reference
// to a shared template thus leads to the copy without being rewritten.
GameObject* TemplateRef::get() const {
    GameObject* r = root.get();
    return r ? r->scene().templateInUse(*r) : nullptr;
}

// Sharing goes one level deep: the source may not itself share. It remembers a single sharer, the
// latest, which is why the destructor clears sharer_ only if it still points to the scene being
// destroyed.
void Scene::shareTemplates(std::shared_ptr<const Scene> source) {
    SB_ASSERT(source && !source->templateSource_ && templates_.empty() && !templateSource_,
              "a scene with no templates of its own shares a kept scene's");
    source->sharer_ = this;
    templateSource_ = std::move(source);
}

GameObject* Scene::templateInUse(GameObject& root) const {
    return sharer_ ? &sharer_->ownCopyOf(root) : &root;
}

GameObject& Scene::ownCopyOf(const GameObject& sharedRoot) {
    SB_ASSERT(&sharedRoot.scene_ == templateSource_.get() && sharedRoot.isTemplate_ &&
                  !sharedRoot.transform_.parent(),
              "only a template root of the shared scene is copied");
    // One lookup both finds an earlier copy and makes the slot for a new one, which is filled once
    // the copy is complete.
    auto [it, added] = ownCopies_.try_emplace(&sharedRoot, nullptr);
    if (!added) return *it->second;
    // Only the template's own parts are mapped: its references to other templates stay
    // references to the shared ones, as spawned copies' are.
    ObjectCopy copy;
    GameObject& mine = copyDetached(sharedRoot, nullptr, true, copy, nullptr);
    copy.copyFields();
    // Registers the copy under its name, so templateNamed() finds it here from now on and no
    // longer asks the source.
    addTemplate(mine);
    it->second = &mine;
    return mine;
}

// Copies the roots not used so far, then sorts the list. If the source holds A, A/x, B and only B
// was used before, the copies are listed as B, A, A/x and end up as A, A/x, B.
void Scene::copyAllTemplates() {
    if (allTemplatesOwn_) return;
    allTemplatesOwn_ = true;
    const auto& shared = templateSource_->templates_;
    for (auto& t : shared)
        if (!t->transform_.parent()) ownCopyOf(*t);
    // In the shared scene's order (each root, then its subtree, as a load makes them), with any
    // template made here another way after them.
    std::unordered_map<const GameObject*, std::unique_ptr<GameObject>> mine;
    // Keeps the old order, which the map loses, for the templates that have no counterpart in the
    // source.
    std::vector<const GameObject*> before;
    for (auto& t : templates_) {
        before.push_back(t.get());
        mine.emplace(t.get(), std::move(t));
    }
    templates_.clear();
    std::function<void(const GameObject&)> take = [&](const GameObject& o) {
        auto found = mine.find(&o);
        templates_.push_back(std::move(found->second));
        mine.erase(found);
        for (Transform* child : o.transform_.children()) take(child->gameObject());
    };
    for (auto& t : shared)
        if (!t->transform_.parent()) take(*ownCopies_.at(t.get()));
    for (const GameObject* o : before)
        if (auto left = mine.find(o); left != mine.end())
            templates_.push_back(std::move(left->second));
}

const std::vector<std::unique_ptr<GameObject>>& Scene::templates() const {
    // Logically const: the copies are the templates this scene has had all along.
    if (templateSource_) const_cast<Scene*>(this)->copyAllTemplates();
    return templates_;
}

// "Canvas_UI/Joystick/Knob" splits into the root name "Canvas_UI" and the rest "Joystick/Knob".
// Several roots may share a name: if the rest isn't found under one, the next is tried.
GameObject* Scene::findPath(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (auto& o : objects_) {
        if (o->transform_.parent() || o->name_ != first || o->removing_) continue;
        if (Transform* t = o->transform_.find(rest)) return &t->gameObject();
    }
    return nullptr;
}

GameObject* Scene::findBuilt(std::string_view name) const {
    for (const auto* list : {&objects_, &detached_})
        for (auto& o : *list)
            if (o && !o->removing_ && o->name_ == name) return o.get();
    return nullptr;
}

int Scene::spawnCount(std::string_view templateName) const {
    auto it = spawnCounts_.find(templateName);
    return it == spawnCounts_.end() ? 0 : it->second;
}

size_t Scene::liveObjectCount() const {
    return objects_.size();
}

// The transform and the fields are set before enter(), so onCreate and onEnable already see the
// final position, rotation and values. The scale stays the template's. The count goes up before
// enter() too, so a callback that reads spawnCount() finds this spawn included.
GameObject* Scene::spawn(const GameObject& templateRoot, const glm::vec3& position,
                         const glm::quat& rotation) {
    SB_ASSERT(templateRoot.isTemplate_ && !templateRoot.transform_.parent() &&
                  &templateRoot.scene_ == this,
              "spawn copies a template root of this scene");
    ObjectCopy copy;
    std::vector<GameObject*> made;
    GameObject& root = copyDetached(templateRoot, nullptr, false, copy, &made);
    root.transform_.setLocalPosition(position);
    root.transform_.setLocalRotation(rotation);
    copy.copyFields();
    ++spawnCounts_[templateRoot.name_];
    enter(made);
    return &root;
}

// The copies stay detached, so attachComponent() runs no callbacks here. Every object and
// component is entered in the remap as it is made, and the field values are left to copyFields(),
// which needs the whole subtree mapped: a field near the root may refer to a part deeper down.
GameObject& Scene::copyDetached(const GameObject& src, GameObject* parent, bool isTemplate,
                                ObjectCopy& copy, std::vector<GameObject*>* made) {
    GameObject& o = createDetachedObject(src.name_, parent, isTemplate);
    if (made) made->push_back(&o);
    o.tag_ = src.tag_;
    // Detached, so nothing is active in the hierarchy yet: the flag alone is enough.
    o.activeSelf_ = src.activeSelf_;
    o.transform_.setLocalPosition(src.transform_.localPosition());
    o.transform_.setLocalRotation(src.transform_.localRotation());
    o.transform_.setLocalScale(src.transform_.localScale());
    copy.remap.add(&src, &o);
    o.components_.reserve(src.components_.size());
    for (auto& comp : src.components_) {
        Component& c = attachComponent(o, comp->type());
        // Written straight to the flag, as there is no created component to notify yet;
        // createComponent() reads it on entry.
        c.enabled_ = comp->enabled_;
        copy.remap.add(comp.get(), &c);
        copy.components.emplace_back(comp.get(), &c);
    }
    const std::vector<Transform*>& children = src.transform_.children();
    o.transform_.reserveChildren(children.size());
    for (Transform* child : children) copyDetached(child->gameObject(), &o, isTemplate, copy, made);
    return o;
}

void ObjectCopy::copyFields() const {
    for (auto& [src, dst] : components)
        for (const FieldInfo& f : src->type().fields)
            if (!f.readOnly) f.copy(*src, *dst, remap);
}

void Scene::destroy(GameObject& object, float delaySeconds) {
    if (object.isTemplate_) {
        engine_.log().error("cannot remove '" + object.name_ + "': it is a template");
        return;
    }
    if (delaySeconds > 0.0f)
        timedRemovals_.push(
            {engine_.time().time + delaySeconds, removalSeq_++, Ref<GameObject>(&object)});
    else
        removals_.push_back(&object);
}

// removing_ also marks what has been collected, so asking for an object twice, or for both a
// parent and its child, lists each object once.
void Scene::collectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    if (root.removing_) return;
    root.removing_ = true;
    out.push_back(&root);
    for (Transform* child : root.transform_.children()) collectSubtree(child->gameObject(), out);
}

// Pending calls and routines are cancelled last, so those that onDisable or onDestroy set up go as
// well. onDisable runs only if the component counted as enabled, which keeps it paired with
// onEnable.
void Scene::destroyComponent(Component& c) {
    if (c.internal_.wasEnabledAndActive) {
        c.internal_.wasEnabledAndActive = false;
        c.onDisable();
    }
    c.onDestroy();
    c.internal_.destroyed = true;
    scheduler_.cancelAll(c);
    routines_.stopAll(c);
}

void Scene::flushRemovals(bool withTimed) {
    const double now = engine_.time().time;
    while (withTimed && !timedRemovals_.empty() && timedRemovals_.top().due <= now + kTimeEpsilon) {
        if (GameObject* o = timedRemovals_.top().object.get()) removals_.push_back(o);
        timedRemovals_.pop();
    }
    // Works in rounds, since onDisable and onDestroy may ask for further removals. Within a round,
    // all doomed components get their callbacks before any object is freed, so a callback can
    // still reach the other objects going with it.
    while (!removals_.empty()) {
        std::vector<GameObject*> asked;
        asked.swap(removals_);
        std::vector<GameObject*> doomed;
        for (GameObject* o : asked) collectSubtree(*o, doomed);
        if (doomed.empty()) continue;
        for (GameObject* o : doomed)
            for (size_t i = 0; i < o->components_.size(); ++i) {
                Component& c = *o->components_[i];
                if (c.internal_.created && !c.internal_.destroyed) destroyComponent(c);
            }
        // The services are told after the components are done but while the objects still exist,
        // so they can look up what they hold for each.
        for (GameObject* o : doomed)
            for (SceneService* s : serviceOrder_) s->onObjectRemoved(*o);
        // These lists hold plain pointers, so they must be cleared of destroyed components before
        // the objects that own them are freed below.
        for (std::vector<Component*>* list : {&physicsSteppers_, &updaters_, &lateUpdaters_}) {
            list->erase(std::remove_if(list->begin(), list->end(),
                                       [](Component* c) { return c->internal_.destroyed; }),
                        list->end());
        }
        for (GameObject* o : doomed) {
            o->inScene_ = false;
            // find() may have remembered this object, and the answer must go before the object
            // does.
            noteFindableChange(o->name_);
        }
        objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                      [](const auto& o) { return o->removing_; }),
                       objects_.end());
    }
}

// Takes only what was pending at the beginning. With A inactive and B ready, if B's onStart
// creates C, then B is started and A and C are kept, in that order. Creating C sets startsDirty_
// again, so the next call looks at it; A alone would not be looked at until something is switched
// on or created.
void Scene::runStarts() {
    if (!startsDirty_) return;
    startsDirty_ = false;
    const size_t n = pendingStart_.size();
    std::vector<Ref<Component>> waiting;
    for (size_t i = 0; i < n; ++i) {
        // Copied out, because onStart may create components and so move the vector's contents.
        Ref<Component> ref = pendingStart_[i];
        Component* c = ref.get();
        if (!c || c->internal_.destroyed || c->internal_.started) continue;
        if (!c->isActiveAndEnabled()) {
            waiting.push_back(ref);
            continue;
        }
        c->internal_.started = true;
        c->onStart();
    }
    for (size_t i = n; i < pendingStart_.size(); ++i) waiting.push_back(pendingStart_[i]);
    pendingStart_.swap(waiting);
}

void Scene::runInputServices() {
    for (SceneService* s : serviceOrder_) s->onInput();
}

// The components step first, then the services, then queued contacts are delivered, and last the
// removals asked for so far are carried out. Timed removals are left for a later flush.
void Scene::runPhysicsStep(float dt) {
    FrameProfile* profile = engine_.profile();
    {
        FrameProfileScope timed(profile, FramePhase::PhysicsComponents);
        runStarts();
        // Components added by a callback wait for the next pass. Access is by index since the
        // vector may grow meanwhile.
        const size_t n = physicsSteppers_.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = physicsSteppers_[i];
            if (c->internal_.started && !c->internal_.destroyed && c->isActiveAndEnabled())
                c->onPhysicsStep();
        }
    }
    FrameProfileScope timed(profile, FramePhase::PhysicsWorld);
    for (SceneService* s : serviceOrder_) s->onPhysicsStep(dt);
    deliverQueuedContacts();
    flushRemovals(false);
}

// Calls runStarts() itself, so components also start in a frame without a physics step. A
// component created during this pass isn't started yet and gets its first onUpdate in a later one.
void Scene::runUpdate() {
    runStarts();
    const size_t n = updaters_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = updaters_[i];
        if (c->internal_.started && !c->internal_.destroyed && c->enabled_ &&
            c->owner_->activeInHierarchy_)
            c->onUpdate();
    }
}

void Scene::runRoutines() {
    routines_.run(engine_.time().time, engine_.time().frameCount);
}

void Scene::runDelayedCalls() {
    // op is an index into the operations of the component's type. The call gets an empty argument,
    // and a failure is only logged.
    scheduler_.run(engine_.time().time, [this](Component& c, int op) {
        std::string err;
        const OperationInfo& info = c.type().operations[op];
        if (!info.call(c, {}, err))
            engine_.log().error(c.type().name + "." + info.name + ": " + err);
    });
}

void Scene::runLateUpdate() {
    FrameProfile* profile = engine_.profile();
    {
        FrameProfileScope timed(profile, FramePhase::LateUpdate);
        const size_t n = lateUpdaters_.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = lateUpdaters_[i];
            if (c->internal_.started && !c->internal_.destroyed && c->isActiveAndEnabled())
                c->onLateUpdate();
        }
    }
    FrameProfileScope timed(profile, FramePhase::LateServices);
    // The services come after the components, so they see what onLateUpdate changed.
    for (SceneService* s : serviceOrder_) s->onLateUpdate();
}

void Scene::queueContact(GameObject& object, std::string tag) {
    queuedContacts_.push_back({Ref<GameObject>(&object), std::move(tag)});
}

void Scene::deliverQueuedContacts() {
    std::vector<QueuedContact> due;
    // Swapped out first, so a contact queued by a callback waits for the next delivery instead of
    // changing the list being walked.
    due.swap(queuedContacts_);
    for (const QueuedContact& q : due) {
        GameObject* o = q.object.get();
        if (!o || !o->activeInHierarchy()) continue;
        Contact c;
        c.otherTag = q.tag;
        // A queued contact has no point of its own, so the object's position stands for it.
        c.point = o->transform().position();
        deliverContact(*o, c);
    }
}

// The size is read anew each time, so a component that onContact attaches to this object gets the
// contact too. Having started isn't required here: onContact may come before onStart.
void Scene::deliverContact(GameObject& object, const Contact& contact) {
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component* c = object.components_[i].get();
        if (c->internal_.created && !c->internal_.destroyed && c->isActiveAndEnabled())
            c->onContact(contact);
    }
}

}  // namespace sb
