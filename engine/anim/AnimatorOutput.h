#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/anim/AnimationTrack.h"

namespace sb::anim {

struct AnimationEvent;

// One track's value for this frame. `track` names the target (path, property, channel) and is
// owned by the controller, so it stays valid while the Animator that produced it lives; it is
// also a stable key for caching the resolved target object.
struct TrackSample {
    const AnimationTrack* track = nullptr;
    glm::vec3 vector{0.0f};                      // LocalPosition / LocalScale
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // LocalRotation
    float scalar = 0.0f;                         // FloatChannel
};

// What one Animator::update produced. Reuse one instance per animator to keep its capacity.
struct AnimatorOutput {
    std::vector<TrackSample> samples;           // the current state's clip, one per track
    std::vector<const AnimationEvent*> events;  // crossed this update, in the order they happened

    void clear() {
        samples.clear();
        events.clear();
    }
};

}  // namespace sb::anim
