/*
 * Plays one object's copy of a shared controller: the controller is only read, while parameter
 * values, current state and state time live here. Values sit at the same index as their
 * definitions, so setters find them by name and transition conditions by index. Each update
 * gathers events while it advances and changes state, and samples last, so the samples belong to
 * the state it ends in.
 */
#include "engine/anim/Animator.h"

#include <cmath>
#include <utility>

namespace sb::anim {

namespace {

// currentStateName returns a reference, so the empty name needs storage that outlives the call.
const std::string kNoState;

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller)
    : controller_(std::move(controller)) {
    if (!controller_) return;
    values_.resize(controller_->parameters.size());
    for (size_t i = 0; i < values_.size(); ++i) {
        const ParameterDefinition& p = controller_->parameters[i];
        // A trigger starts unset whatever its definition's defaultBool says.
        values_[i].boolValue = p.kind == ParameterKind::Bool && p.defaultBool;
        values_[i].floatValue = p.defaultFloat;
        values_[i].intValue = p.defaultInt;
    }
    if (controller_->states.empty()) return;
    int entry = controller_->entryState;
    // An entry index out of range falls back to the first state. With no states currentState_
    // stays -1, which update and the state queries test before indexing.
    currentState_ = entry >= 0 && entry < int(controller_->states.size()) ? entry : 0;
}

Animator::ParameterValue* Animator::findValue(std::string_view name, ParameterKind kind) {
    return const_cast<ParameterValue*>(std::as_const(*this).findValue(name, kind));
}

const Animator::ParameterValue* Animator::findValue(std::string_view name,
                                                    ParameterKind kind) const {
    if (!controller_) return nullptr;
    int index = controller_->findParameter(name);
    if (index < 0 || controller_->parameters[index].kind != kind) return nullptr;
    return &values_[index];
}

bool Animator::setBool(std::string_view name, bool value) {
    ParameterValue* v = findValue(name, ParameterKind::Bool);
    if (v) v->boolValue = value;
    return v != nullptr;
}

bool Animator::setFloat(std::string_view name, float value) {
    ParameterValue* v = findValue(name, ParameterKind::Float);
    if (v) v->floatValue = value;
    return v != nullptr;
}

bool Animator::setInteger(std::string_view name, int value) {
    ParameterValue* v = findValue(name, ParameterKind::Int);
    if (v) v->intValue = value;
    return v != nullptr;
}

bool Animator::setTrigger(std::string_view name) {
    ParameterValue* v = findValue(name, ParameterKind::Trigger);
    if (v) v->boolValue = true;
    return v != nullptr;
}

bool Animator::resetTrigger(std::string_view name) {
    ParameterValue* v = findValue(name, ParameterKind::Trigger);
    if (v) v->boolValue = false;
    return v != nullptr;
}

std::optional<bool> Animator::getBool(std::string_view name) const {
    const ParameterValue* v = findValue(name, ParameterKind::Bool);
    return v ? std::optional<bool>(v->boolValue) : std::nullopt;
}

std::optional<float> Animator::getFloat(std::string_view name) const {
    const ParameterValue* v = findValue(name, ParameterKind::Float);
    return v ? std::optional<float>(v->floatValue) : std::nullopt;
}

std::optional<int> Animator::getInteger(std::string_view name) const {
    const ParameterValue* v = findValue(name, ParameterKind::Int);
    return v ? std::optional<int>(v->intValue) : std::nullopt;
}

std::optional<bool> Animator::isTriggerSet(std::string_view name) const {
    const ParameterValue* v = findValue(name, ParameterKind::Trigger);
    return v ? std::optional<bool>(v->boolValue) : std::nullopt;
}

const std::string& Animator::currentStateName() const {
    if (currentState_ < 0) return kNoState;
    return controller_->states[currentState_].name;
}

const AnimationClip* Animator::currentClip() const {
    if (currentState_ < 0) return nullptr;
    int clip = controller_->states[currentState_].clip;
    if (clip < 0 || clip >= int(controller_->clips.size())) return nullptr;
    return &controller_->clips[clip];
}

float Animator::normalizedTime() const {
    const AnimationClip* clip = currentClip();
    double length = clip && clip->length > 0.0f ? clip->length : 1.0;
    return static_cast<float>(stateTime_ / length);
}

void Animator::update(float dt, AnimatorOutput& out) {
    out.clear();
    if (currentState_ < 0) return;
    if (!started_) {
        started_ = true;
        enterState(currentState_, out);
    }
    advance(dt, out);
    takeTransitions(out);
    if (const AnimationClip* clip = currentClip()) clip->sample(stateTime_, out.samples);
}

void Animator::enterState(int state, AnimatorOutput& out) {
    currentState_ = state;
    stateTime_ = 0.0;
    // The range [0, 0] with its start included picks up just the events at time 0. advance leaves
    // its start out, so they do not fire again on the next step.
    if (const AnimationClip* clip = currentClip()) clip->collectEvents(0.0, 0.0, true, out.events);
}

void Animator::advance(float dt, AnimatorOutput& out) {
    double step = double(dt) * controller_->states[currentState_].speed;
    // The state's speed is already in the step, so a speed of zero or below holds the state still
    // too. Time also grows in a state without a clip, which lets its exit times be reached.
    if (!std::isfinite(step) || step <= 0.0) return;
    double from = stateTime_;
    stateTime_ += step;
    if (const AnimationClip* clip = currentClip()) {
        clip->collectEvents(from, stateTime_, false, out.events);
    }
}

// All conditions must hold, and an empty list holds. An index outside values_ counts as not
// holding, so such a transition is not taken.
bool Animator::conditionsHold(const StateTransition& transition) const {
    for (const TransitionCondition& c : transition.conditions) {
        if (c.parameter < 0 || c.parameter >= int(values_.size())) return false;
        const ParameterValue& v = values_[c.parameter];
        bool isInt = controller_->parameters[c.parameter].kind == ParameterKind::Int;
        double number = isInt ? double(v.intValue) : double(v.floatValue);
        bool holds = false;
        switch (c.mode) {
            case ConditionMode::BoolEquals:
                holds = v.boolValue == c.boolValue;
                break;
            case ConditionMode::TriggerSet:
                holds = v.boolValue;
                break;
            case ConditionMode::Greater:
                // Float parameters are compared as floats: 0.1f widened to double is slightly
                // above 0.1 and would count as greater. Ints are compared as doubles, which hold
                // them exactly.
                holds = isInt ? number > c.threshold : v.floatValue > float(c.threshold);
                break;
            case ConditionMode::Less:
                holds = isInt ? number < c.threshold : v.floatValue < float(c.threshold);
                break;
            case ConditionMode::Equals:
                holds = number == c.threshold;
                break;
            case ConditionMode::NotEquals:
                holds = number != c.threshold;
                break;
        }
        if (!holds) return false;
    }
    return true;
}

bool Animator::canTake(const StateTransition& transition) const {
    if (transition.to < 0 || transition.to >= int(controller_->states.size())) return false;
    if (transition.to == currentState_ && !transition.canTransitionToSelf) return false;
    // The exit time is a fraction of the clip: 0.75 on a 2 second clip is reached at 1.5 seconds.
    // Normalized time does not wrap, so once reached it stays reached on later passes of a loop.
    if (transition.exitTime && normalizedTime() < *transition.exitTime) return false;
    return conditionsHold(transition);
}

void Animator::takeTransitions(AnimatorOutput& out) {
    // The pair is copied before enterState changes currentState_, and the return after the first
    // match keeps the new state's own transitions for the next update.
    for (int from : {kAnyState, currentState_}) {
        for (const StateTransition& t : controller_->transitions) {
            if (t.from != from || !canTake(t)) continue;
            for (const TransitionCondition& c : t.conditions) {
                // Triggers are cleared only for the transition taken; one that fails another
                // condition leaves them set. canTake has already checked these indices.
                if (c.mode == ConditionMode::TriggerSet) values_[c.parameter].boolValue = false;
            }
            // The target starts at time 0, and step time left over from the old state is not
            // carried into it. Its events are appended after those the old state crossed in this
            // update.
            enterState(t.to, out);
            return;
        }
    }
}

}  // namespace sb::anim
