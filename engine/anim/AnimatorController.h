#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace sb::anim {

enum class ParameterKind { Bool, Float, Int, Trigger };

struct ParameterDefinition {
    std::string name;
    ParameterKind kind = ParameterKind::Bool;
    bool defaultBool = false;   // Bool
    float defaultFloat = 0.0f;  // Float
    int defaultInt = 0;         // Int
};

enum class ConditionMode {
    BoolEquals,  // bool parameter == boolValue
    Greater,     // float or int parameter > threshold
    Less,        // float or int parameter < threshold
    Equals,      // int parameter == threshold
    NotEquals,   // int parameter != threshold
    TriggerSet,  // trigger parameter is set; taking the transition consumes it
};

struct TransitionCondition {
    int parameter = -1;  // index into AnimatorController::parameters
    ConditionMode mode = ConditionMode::TriggerSet;
    bool boolValue = true;   // BoolEquals
    double threshold = 0.0;  // Greater / Less / Equals / NotEquals; double holds any int exactly
};

inline constexpr int kAnyState = -1;  // StateTransition::from for an any-state transition
inline constexpr int kNoClip = -1;    // AnimatorState::clip of a state that plays nothing

struct AnimatorState {
    std::string name;
    int clip = kNoClip;  // index into AnimatorController::clips
    float speed = 1.0f;  // playback rate, >= 0
};

// Transitions are instantaneous. All conditions must hold; with an exit time the transition also
// waits until the state has played that fraction of its clip (normalised time, may exceed 1).
struct StateTransition {
    int from = kAnyState;  // index into states, or kAnyState
    int to = 0;            // index into states
    std::vector<TransitionCondition> conditions;
    std::optional<float> exitTime;
    // Off by default, so a condition that keeps holding (a trigger set in every frame) holds the
    // state it led to instead of restarting it.
    bool canTransitionToSelf = false;
};

// Shared, immutable data of one kind of animated object; Animator holds the per-object state.
struct AnimatorController {
    std::string name;
    std::vector<ParameterDefinition> parameters;
    std::vector<AnimationClip> clips;
    std::vector<AnimatorState> states;
    std::vector<StateTransition> transitions;  // evaluated in this order, any-state ones first
    int entryState = 0;

    // Index of the named item, or -1.
    int findParameter(std::string_view name) const;
    int findState(std::string_view name) const;
    int findClip(std::string_view name) const;
};

}  // namespace sb::anim
