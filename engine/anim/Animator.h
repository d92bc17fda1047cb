#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorOutput.h"

namespace sb::anim {

// Per-object playback of a shared AnimatorController.
//
// Each update: on the first one the entry state is entered (its time-0 events fire); the current
// state's time advances by dt * speed and the events crossed fire; then at most one transition is
// taken, any-state transitions first, then the current state's, each list in order. Taking a
// transition consumes the triggers it tested and enters the target at time 0, firing its time-0
// events. Finally the current state's clip is sampled. A property that the new state's clip does
// not animate keeps whatever value the caller last applied.
//
// Setters take a parameter by name and return false when the controller has no parameter of that
// name and kind, which the caller must handle: a name lost here is a wiring mistake. Nothing here
// throws or crashes on bad names.
class Animator {
  public:
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    [[nodiscard]] bool setBool(std::string_view name, bool value);
    [[nodiscard]] bool setFloat(std::string_view name, float value);
    [[nodiscard]] bool setInteger(std::string_view name, int value);
    // Setting a trigger that is already set leaves it set; it stays set until a transition uses
    // it or resetTrigger clears it.
    [[nodiscard]] bool setTrigger(std::string_view name);
    [[nodiscard]] bool resetTrigger(std::string_view name);

    // Empty when no parameter has that name and kind.
    std::optional<bool> getBool(std::string_view name) const;
    std::optional<float> getFloat(std::string_view name) const;
    std::optional<int> getInteger(std::string_view name) const;
    std::optional<bool> isTriggerSet(std::string_view name) const;

    // dt in seconds; a negative or non-finite dt counts as 0. Clears `out` first.
    void update(float dt, AnimatorOutput& out);

    // The entry state until the first update; empty without a usable controller.
    const std::string& currentStateName() const;
    // State time over clip length; keeps growing past 1 (loops, or a held last frame). A state
    // without a clip, or with a zero-length one, counts as 1 second long.
    float normalizedTime() const;
    double stateTime() const { return stateTime_; }  // seconds since the state was entered

    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

  private:
    struct ParameterValue {
        bool boolValue = false;  // Bool and Trigger
        float floatValue = 0.0f;
        int intValue = 0;
    };

    ParameterValue* findValue(std::string_view name, ParameterKind kind);
    const ParameterValue* findValue(std::string_view name, ParameterKind kind) const;
    const AnimationClip* currentClip() const;
    void enterState(int state, AnimatorOutput& out);
    void advance(float dt, AnimatorOutput& out);
    bool conditionsHold(const StateTransition& transition) const;
    bool canTake(const StateTransition& transition) const;
    void takeTransitions(AnimatorOutput& out);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<ParameterValue> values_;  // one per controller parameter
    int currentState_ = -1;
    double stateTime_ = 0.0;  // seconds; double so long-running loops keep their precision
    bool started_ = false;
};

}  // namespace sb::anim
