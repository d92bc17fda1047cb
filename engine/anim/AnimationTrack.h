#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace sb::anim {

// What a track drives on its target object.
enum class TrackProperty {
    LocalPosition,  // units, parent space
    LocalRotation,  // authored as Euler degrees, sampled as a quaternion
    LocalScale,     // factor per axis
    FloatChannel,   // a named float (image colour alpha, material property, ...)
};

enum class Interpolation {
    Linear,  // rotation: shortest-arc slerp between neighbouring keys
    Step,    // hold the earlier key's value until the next key
};

struct Keyframe {
    float time = 0.0f;      // seconds from the start of the clip
    glm::vec3 value{0.0f};  // position / scale; Euler degrees for rotation; .x for a float channel
};

// One animated property of one object. Keys are sorted by time; before the first key the
// track holds the first value and after the last key it holds the last value.
struct AnimationTrack {
    std::string path;  // relative object path from the animated object; "" = the object itself
    TrackProperty property = TrackProperty::LocalPosition;
    std::string channel;  // float channel name; empty for the transform properties
    Interpolation interpolation = Interpolation::Linear;
    std::vector<Keyframe> keys;
    // Rotation tracks: each key's Euler angles as a quaternion, made once by
    // prepareRotations() (the loader calls it); until then sampling converts as it goes.
    std::vector<glm::quat> keyRotations;

    void prepareRotations();
    // An empty track samples as zero / identity.
    glm::vec3 sampleVector(float time) const;
    glm::quat sampleRotation(float time) const;
    float sampleFloat(float time) const;
};

// Euler angles in degrees, applied Z first, then X, then Y, each about the parent's axes
// (q = qY * qX * qZ). Rotation keys differing by 180 degrees or more take the short arc:
// author intermediate keys for a full turn.
glm::quat eulerDegreesToQuat(const glm::vec3& degrees);

}  // namespace sb::anim
