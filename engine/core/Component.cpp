/*
 * Passes a component's requests on to the scene of its owner: delayed calls go to the scheduler,
 * routines to the routine store, lookups, spawns and removals to the scene itself, and errors to
 * the engine's log. Operation and routine names share the scheduler's name ids, made with nameId
 * when something is started and looked up with findName when it is stopped or queried. All of this
 * goes through owner_, so a component must be attached to an object before these methods are used.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace sb {

Component::~Component() = default;

Scene& Component::scene() const {
    return owner_->scene();
}
Engine& Component::engine() const {
    return owner_->scene().engine();
}
const Time& Component::time() const {
    return engine().time();
}

// The flag changes before the scene is told, so code run from there already sees the new value.
// Before creation, or on an inactive object, only the flag changes.
void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (internal_.created && owner_->activeInHierarchy())
        scene().onComponentEnabled(*this, enabled);
}

void Component::invoke(std::string_view operation, float delaySeconds) {
    // A period of 0 marks a call that happens once.
    invokeRepeating(operation, delaySeconds, 0.0f);
}

void Component::invokeRepeating(std::string_view operation, float delaySeconds,
                                float periodSeconds) {
    // Requests from destroyed components and from templates are dropped without an error.
    if (internal_.destroyed || owner_->isTemplate()) return;
    Scheduler& scheduler = scene().scheduler();
    const uint32_t name = scheduler.nameId(operation);
    // The operation is resolved now, not when the call falls due, so an unknown name is logged at
    // the request and nothing is scheduled.
    const int op = scheduler.operationIndex(type(), name);
    if (op < 0) {
        logError(type().name + " on '" + owner_->name() + "' has no operation '" +
                 std::string(operation) + "' to call");
        return;
    }
    // The due time is absolute game time: a delay of 2.5 asked for at time 10 is due at 12.5.
    scheduler.schedule(*this, op, name, time().time + delaySeconds, periodSeconds);
}

void Component::cancelInvoke(std::string_view operation) {
    Scheduler& scheduler = scene().scheduler();
    uint32_t name = 0;
    // A name without an id was never used for a call, so there is nothing to cancel.
    if (scheduler.findName(operation, name)) scheduler.cancel(*this, name);
}

void Component::cancelAllInvokes() {
    scene().scheduler().cancelAll(*this);
}

bool Component::isInvoking(std::string_view operation) const {
    const Scheduler& scheduler = scene().scheduler();
    uint32_t name = 0;
    return scheduler.findName(operation, name) && scheduler.isPending(*this, name);
}

void Component::startRoutine(std::string_view name, Routine routine) {
    if (internal_.destroyed || owner_->isTemplate()) return;
    scene().routines().start(*this, scene().scheduler().nameId(name), std::move(routine),
                             time().time, time().frameCount);
}

void Component::stopRoutine(std::string_view name) {
    uint32_t id = 0;
    if (scene().scheduler().findName(name, id)) scene().routines().stop(*this, id);
}

void Component::stopAllRoutines() {
    scene().routines().stopAll(*this);
}

GameObject* Component::find(std::string_view name) const {
    return scene().find(name);
}

GameObject* Component::spawn(const TemplateRef& tmpl, const glm::vec3& position,
                             const glm::quat& rotation) {
    GameObject* root = tmpl.get();
    // An empty template reference gives null, which the caller has to expect.
    if (!root) return nullptr;
    return scene().spawn(*root, position, rotation);
}

void Component::destroy(GameObject& object, float delaySeconds) {
    scene().destroy(object, delaySeconds);
}

void Component::logError(const std::string& message) const {
    engine().log().error(message);
}

}  // namespace sb
