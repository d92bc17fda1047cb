#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace sb::anim {

namespace {

// A frame that spans more passes of a short looping clip than this fires only the last ones;
// it keeps one long hitch from calling an operation thousands of times.
constexpr long long kMaxLoopPassesPerUpdate = 64;

bool isLooping(const AnimationClip& clip) {
    return clip.loop && clip.length > 0.0f;
}

}  // namespace

float AnimationClip::localTime(double stateTime) const {
    if (stateTime <= 0.0) return 0.0f;
    if (!isLooping(*this)) return static_cast<float>(std::min(stateTime, double(length)));
    return static_cast<float>(std::fmod(stateTime, double(length)));
}

void AnimationClip::collectEvents(double from, double to, bool includeFrom,
                                  std::vector<const AnimationEvent*>& out) const {
    if (events.empty() || to < from) return;
    auto inWindow = [&](double t) { return (t > from || (includeFrom && t >= from)) && t <= to; };
    if (!isLooping(*this)) {
        // Past its end the clip stands still, so an event placed beyond the end never fires.
        double end = length;
        from = std::min(from, end);
        to = std::min(to, end);
        for (const AnimationEvent& event : events) {
            if (inWindow(event.time)) out.push_back(&event);
        }
        return;
    }
    double len = length;
    // Clamped before the cast: a clock run far ahead (a huge speed) holds more
    // passes than a long long.
    auto passAt = [len](double t) {
        return static_cast<long long>(std::clamp(std::floor(t / len), 0.0, 1e15));
    };
    long long firstPass = passAt(from);
    long long lastPass = passAt(to);
    firstPass = std::max({firstPass, lastPass - kMaxLoopPassesPerUpdate, 0LL});
    for (long long pass = firstPass; pass <= lastPass; ++pass) {
        double base = static_cast<double>(pass) * len;
        for (const AnimationEvent& event : events) {
            if (inWindow(base + event.time)) out.push_back(&event);
        }
    }
}

void AnimationClip::sample(double stateTime, std::vector<TrackSample>& out) const {
    float t = localTime(stateTime);
    for (const AnimationTrack& track : tracks) {
        TrackSample s;
        s.track = &track;
        switch (track.property) {
            case TrackProperty::LocalPosition:
            case TrackProperty::LocalScale:
                s.vector = track.sampleVector(t);
                break;
            case TrackProperty::LocalRotation:
                s.rotation = track.sampleRotation(t);
                break;
            case TrackProperty::FloatChannel:
                s.scalar = track.sampleFloat(t);
                break;
        }
        out.push_back(s);
    }
}

}  // namespace sb::anim
