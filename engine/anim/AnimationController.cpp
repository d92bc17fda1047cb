/*
 * Joins a scene object to the playback in anim::Animator. Setters store parameters in the runtime
 * at once, but they have no effect until onLateUpdate runs the update that tests them. That update
 * fills output_; its samples are written through targets cached per track in targets_, then its
 * events are called by name. Writing a parameter or advancing playback goes through ensureRuntime
 * first, so a replaced controller asset is picked up beforehand. The load check and the play-time
 * lookup share findChannel, so both accept the same channels.
 */
#include "engine/anim/AnimationController.h"

#include <variant>

#include "engine/core/Assert.h"
#include "engine/core/OperationBinding.h"
#include "engine/core/Time.h"

namespace sb {

namespace {

// Times normal speed: fast-forward enough for a test, slow enough that a frame of
// a short looping clip stays a few passes (each may fire its events).
constexpr float kMaxSpeed = 20.0f;

// Fields written by tracks are plain values; nothing here resolves references.
struct NoReferences : RefResolver {
    GameObject* object(std::string_view, std::string& err) const override {
        err = "animation tracks cannot write references";
        return nullptr;
    }
    Assets* assets() const override { return nullptr; }
};
const NoReferences kNoReferences;

// Turns the argument into the text invokeOnObject is given: a string passes unchanged, the int 3
// becomes "3", and no argument gives the same empty text as an empty string.
std::string argumentText(const anim::EventArgument& arg) {
    if (const auto* s = std::get_if<std::string>(&arg)) return *s;
    if (const auto* f = std::get_if<float>(&arg)) return formatFloat(*f);
    if (const auto* i = std::get_if<int>(&arg)) return std::to_string(*i);
    return {};
}

const char* propertyName(anim::TrackProperty p) {
    switch (p) {
        case anim::TrackProperty::LocalPosition:
            return "position";
        case anim::TrackProperty::LocalRotation:
            return "rotation";
        case anim::TrackProperty::LocalScale:
            return "scale";
        case anim::TrackProperty::FloatChannel:
            return "float";
    }
    return "?";
}

// The first writable field of that name and kind on the object's components.
bool findField(GameObject& object, const char* name, const char* kind, Ref<Component>& component,
               const FieldInfo*& field) {
    // Components are tried in order. A field with the right name but another kind, marked
    // read-only or without fromText is passed over and the search goes on. The two outputs are
    // written only on success.
    for (const auto& c : object.components()) {
        const FieldInfo* f = c->type().field(name);
        if (f && !f->readOnly && f->kind == kind && f->fromText) {
            component.reset(c.get());
            field = f;
            return true;
        }
    }
    return false;
}

// The field a float track drives on object ("active" needs none).
bool findChannel(GameObject& object, const anim::AnimationTrack& track, Ref<Component>& component,
                 const FieldInfo*& field) {
    if (track.channel == "alpha") return findField(object, "color", "vec4", component, field);
    // The first search covers all components before the second starts, so fillAmount on the last
    // component wins over fill on the first.
    if (track.channel == "fill")
        return findField(object, "fillAmount", "float", component, field) ||
               findField(object, "fill", "float", component, field);
    return findField(object, track.channel.c_str(), "float", component, field);
}

}  // namespace

// Tries every track of every clip, whether or not a state plays it, and stops at the first that
// cannot be bound, so err names one track. Nothing found here is kept; playback looks its targets
// up again.
bool AnimationController::checkLoaded(std::string& err) const {
    const anim::AnimatorController* c = controller ? controller->controller.get() : nullptr;
    if (!c) return true;
    for (const anim::AnimationClip& clip : c->clips) {
        for (size_t i = 0; i < clip.tracks.size(); ++i) {
            const anim::AnimationTrack& track = clip.tracks[i];
            std::string where = "controller '" + c->name + "', clip '" + clip.name + "', track " +
                                std::to_string(i) + ": ";
            Transform* t = track.path.empty() ? &transform() : transform().find(track.path);
            if (!t) {
                err = where + "no object at path '" + track.path + "' for a " +
                      propertyName(track.property) + " track";
                return false;
            }
            Ref<Component> component;
            const FieldInfo* field = nullptr;
            if (track.property == anim::TrackProperty::FloatChannel && track.channel != "active" &&
                !findChannel(t->gameObject(), track, component, field)) {
                err = where + "channel '" + track.channel + "' has nothing to drive on '" +
                      t->gameObject().name() + "'";
                return false;
            }
        }
    }
    return true;
}

void AnimationController::onCreate() {
    ensureRuntime();
}

// Rebuilds the runtime when the asset's controller is not the one it was built from, and tells
// whether there is one to play. Comparing raw pointers is enough because the Animator shares
// ownership of its controller: the old one stays alive meanwhile, so a new one cannot reuse its
// address. A rebuilt runtime starts at its entry state with default parameter values.
bool AnimationController::ensureRuntime() {
    const anim::AnimatorController* wanted = controller ? controller->controller.get() : nullptr;
    if (wanted != builtFrom_) {
        // Track pointers belong to the old controller: forget their targets too.
        targets_.clear();
        runtime_ = wanted ? std::make_unique<anim::Animator>(controller->controller) : nullptr;
        builtFrom_ = wanted;
    }
    return runtime_ != nullptr;
}

// insert reports true only for a new key, so later messages under that key are dropped even if
// their text differs. The set is kept when the controller changes.
void AnimationController::reportOnce(const std::string& key, const std::string& message) {
    if (reported_.insert(key).second) logError(message);
}

namespace {
const char* kindName(anim::ParameterKind kind) {
    switch (kind) {
        case anim::ParameterKind::Bool:
            return "bool";
        case anim::ParameterKind::Float:
            return "float";
        case anim::ParameterKind::Int:
            return "int";
        case anim::ParameterKind::Trigger:
            return "trigger";
    }
    return "?";
}
}  // namespace

std::string AnimationController::lacks(const char* kind, const std::string& name) const {
    const anim::AnimatorController* c = controller ? controller->controller.get() : nullptr;
    if (!c)
        return "AnimationController on '" + gameObject().name() + "' has no controller asset for " +
               kind + " parameter '" + name + "'";
    return "AnimationController on '" + gameObject().name() + "': controller '" + c->name +
           "' has no " + kind + " parameter '" + name + "'";
}

bool AnimationController::checkDrives(std::initializer_list<AnimParameter> uses,
                                      std::string& err) const {
    const anim::AnimatorController* c = controller ? controller->controller.get() : nullptr;
    for (const AnimParameter& p : uses) {
        // Without a controller the index is -1, and testing it first keeps the null c from being
        // followed. An empty list gives true either way.
        const int i = c ? c->findParameter(p.name) : -1;
        if (i < 0 || c->parameters[size_t(i)].kind != p.kind) {
            err = lacks(kindName(p.kind), p.name);
            return false;
        }
    }
    return true;
}

// Two causes lead here. If the parameter's kind matches the setter, the controller lacks it;
// otherwise the caller passed, say, a Float parameter to setBool, and the message names both
// kinds. Logging comes before the assert so the message is out before the program stops.
void AnimationController::wiringBroken(const AnimParameter& p, anim::ParameterKind setterKind) {
    const std::string message = p.kind == setterKind
                                    ? lacks(kindName(p.kind), p.name)
                                    : std::string("parameter '") + p.name + "' is a " +
                                          kindName(p.kind) + ", set as a " + kindName(setterKind);
    reportOnce(std::string("parameter:") + p.name, message);
    SB_ASSERT(false, "a component sets an animation parameter its checkLoaded did not vouch for");
}

// The tests run left to right: the parameter's declared kind, a current runtime, then the
// Animator's lookup by name and kind. The first failure skips the rest. The other setters follow
// the same pattern.
void AnimationController::setBool(const AnimParameter& p, bool value) {
    if (p.kind != anim::ParameterKind::Bool || !ensureRuntime() ||
        !runtime_->setBool(p.name, value))
        wiringBroken(p, anim::ParameterKind::Bool);
}

void AnimationController::setFloat(const AnimParameter& p, float value) {
    if (p.kind != anim::ParameterKind::Float || !ensureRuntime() ||
        !runtime_->setFloat(p.name, value))
        wiringBroken(p, anim::ParameterKind::Float);
}

void AnimationController::setInteger(const AnimParameter& p, int value) {
    if (p.kind != anim::ParameterKind::Int || !ensureRuntime() ||
        !runtime_->setInteger(p.name, value))
        wiringBroken(p, anim::ParameterKind::Int);
}

void AnimationController::setTrigger(const AnimParameter& p) {
    if (p.kind != anim::ParameterKind::Trigger || !ensureRuntime() || !runtime_->setTrigger(p.name))
        wiringBroken(p, anim::ParameterKind::Trigger);
}

void AnimationController::resetTrigger(const AnimParameter& p) {
    if (p.kind != anim::ParameterKind::Trigger || !ensureRuntime() ||
        !runtime_->resetTrigger(p.name))
        wiringBroken(p, anim::ParameterKind::Trigger);
}

// A failure only fills err, with no log or assert. The lookup matches the kind too, so the name of
// a bool parameter is refused as well.
bool AnimationController::trySetTrigger(const std::string& name, std::string& err) {
    if (ensureRuntime() && runtime_->setTrigger(name)) return true;
    err = lacks("trigger", name);
    return false;
}

bool AnimationController::tryResetTrigger(const std::string& name, std::string& err) {
    if (ensureRuntime() && runtime_->resetTrigger(name)) return true;
    err = lacks("trigger", name);
    return false;
}

std::string AnimationController::currentState() const {
    return runtime_ ? runtime_->currentStateName() : std::string();
}

void AnimationController::onLateUpdate() {
    if (!ensureRuntime()) return;
    // This speed multiplies with the state's own: 2 here and 1.5 on the state play at 3 times
    // normal. At 0 the state's time stands still, but transitions are still tested and the clip is
    // still sampled.
    runtime_->update(time().deltaTime * speed, output_);
    // Samples go first, so an operation called by an event finds this frame's pose already
    // applied.
    for (const anim::TrackSample& sample : output_.samples) applySample(sample);
    // Events run whether or not the clip has tracks; an operation they call may
    // set parameters here again, which the next frame's update sees.
    for (const anim::AnimationEvent* event : output_.events) fireEvent(*event);
}

GameObject* AnimationController::resolveObject(const anim::AnimationTrack& track,
                                               TrackTarget& target) {
    if (GameObject* o = target.object.get()) return o;
    Transform* t = track.path.empty() ? &transform() : transform().find(track.path);
    if (!t) {
        if (!target.reported) {
            target.reported = true;
            logError("AnimationController on '" + gameObject().name() + "': no object at path '" +
                     track.path + "' for a " + propertyName(track.property) + " track");
        }
        return nullptr;
    }
    // A newly found object makes the cached component and field stale. Clearing them makes
    // resolveChannel search again and read a new base alpha.
    target.object.reset(&t->gameObject());
    target.component.reset();
    target.field = nullptr;
    return &t->gameObject();
}

void AnimationController::applySample(const anim::TrackSample& sample) {
    const anim::AnimationTrack& track = *sample.track;
    // Creates an empty target the first time a track is seen. The track's address can serve as the
    // key because the runtime keeps the controller, and so its tracks, alive.
    TrackTarget& target = targets_[&track];
    GameObject* object = resolveObject(track, target);
    if (!object) return;
    Transform& t = object->transform();
    switch (track.property) {
        case anim::TrackProperty::LocalPosition:
            t.setLocalPosition(sample.vector);
            break;
        case anim::TrackProperty::LocalRotation:
            t.setLocalRotation(sample.rotation);
            break;
        case anim::TrackProperty::LocalScale:
            t.setLocalScale(sample.vector);
            break;
        case anim::TrackProperty::FloatChannel:
            applyChannel(*object, sample, target);
            break;
    }
}

bool AnimationController::resolveChannel(GameObject& object, const anim::AnimationTrack& track,
                                         TrackTarget& target) {
    if (target.component.get()) return true;
    bool found = findChannel(object, track, target.component, target.field);
    // The base is read only when the component is looked up, before this track writes to it. If
    // the text does not parse, baseAlpha keeps its value, 1 in a new target.
    if (found && track.channel == "alpha") {
        float rgba[4];
        if (parseVectorText(target.field->toText(*target.component), rgba, 4))
            target.baseAlpha = rgba[3];
    }
    // The flag is shared with resolveObject and applyChannel, so a track logs at most one problem
    // until a change of controller clears targets_.
    if (!found && !target.reported) {
        target.reported = true;
        logError("AnimationController on '" + gameObject().name() + "': channel '" + track.channel +
                 "' of a track at path '" + track.path + "' has nothing to " + "drive on '" +
                 object.name() + "'");
    }
    return found;
}

void AnimationController::applyChannel(GameObject& object, const anim::TrackSample& sample,
                                       TrackTarget& target) {
    const anim::AnimationTrack& track = *sample.track;
    if (track.channel == "active") {
        object.setActive(sample.scalar > 0.5f);
        return;
    }
    if (!resolveChannel(object, track, target)) return;
    Component& c = *target.component;
    std::string text;
    if (track.channel == "alpha") {
        // The colour is read afresh so that red, green and blue keep changes made elsewhere. Alpha
        // starts from the stored base: with base 0.8 and a steady sample of 0.5 it stays 0.4,
        // whereas scaling the current alpha would give 0.4, then 0.2.
        float rgba[4];
        if (!parseVectorText(target.field->toText(c), rgba, 4)) return;
        rgba[3] = target.baseAlpha * sample.scalar;
        text = formatVector(rgba, 4);
    } else {
        text = formatFloat(sample.scalar);
    }
    std::string err;
    if (!target.field->fromText(c, text, kNoReferences, err) && !target.reported) {
        target.reported = true;
        logError("AnimationController on '" + gameObject().name() + "': channel '" + track.channel +
                 "': " + err);
    }
}

void AnimationController::fireEvent(const anim::AnimationEvent& event) {
    std::string err;
    const int called =
        invokeOnObject(gameObject(), event.operation, argumentText(event.argument), err);
    // An error is logged each time the event fires, while an operation that reaches no component
    // is logged once per name, so a looping clip does not repeat it on each pass.
    if (!err.empty()) {
        logError("AnimationController on '" + gameObject().name() + "': event '" + event.operation +
                 "': " + err);
    } else if (called == 0) {
        reportOnce("event:" + event.operation, "AnimationController on '" + gameObject().name() +
                                                   "': event '" + event.operation +
                                                   "' reaches no component with that operation");
    }
}

void AnimationController::describe(TypeBuilder<AnimationController>& t) {
    t.field("controller", &AnimationController::controller)
        .field("speed", &AnimationController::speed, between(0, kMaxSpeed));
    t.property("state", [](const AnimationController& c) { return c.currentState(); });
    // Bound to the try methods because a caller by name needs an error back, not an assert.
    t.operation("SetTrigger", &AnimationController::trySetTrigger)
        .operation("ResetTrigger", &AnimationController::tryResetTrigger);
}

}  // namespace sb
