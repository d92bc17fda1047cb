#pragma once

#include <string>
#include <variant>
#include <vector>

#include "engine/anim/AnimationTrack.h"
#include "engine/anim/AnimatorOutput.h"

namespace sb::anim {

// The optional argument an event passes to the operation it calls.
using EventArgument = std::variant<std::monostate, std::string, float, int>;

// A named operation called on the animated object's components when playback crosses `time`.
struct AnimationEvent {
    float time = 0.0f;  // seconds from the start of the clip, within [0, length]
    std::string operation;
    EventArgument argument;
};

struct AnimationClip {
    std::string name;
    float length = 0.0f;  // seconds
    bool loop = false;    // a looping clip wraps; otherwise it holds its last frame
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;  // sorted by time

    // Clip-local time (seconds) for a state time that may run past the end.
    float localTime(double stateTime) const;

    // Appends every event whose occurrence lies in (from, to] of state time, or [from, to] when
    // includeFrom is set (entering a state fires its time-0 events). A looping clip fires an
    // event once per pass; a non-looping clip only up to its end, so its end events fire once.
    void collectEvents(double from, double to, bool includeFrom,
                       std::vector<const AnimationEvent*>& out) const;

    void sample(double stateTime, std::vector<TrackSample>& out) const;
};

}  // namespace sb::anim
