/*
 * Turns a track's keys into a value at a given time. Each sampler handles an empty track itself,
 * then asks locate for the two surrounding keys and blends them by its fraction. Rotations blend
 * as quaternions, taken from keyRotations when prepareRotations has filled it.
 */
#include "engine/anim/AnimationTrack.h"

#include <algorithm>

namespace sb::anim {

namespace {

// The two keys around `time` and the fraction between them (0 when both are the same key).
struct Segment {
    const Keyframe* from;
    const Keyframe* to;
    float fraction;
};

// Needs a non-empty, time-sorted list. upper_bound finds the first key strictly later than time,
// so a time exactly on a key starts from that key, and of several keys at one time the last wins.
// With keys at 1 and 3, time 1.5 gives (1.5 - 1) / 2 = 0.25.
Segment locate(const std::vector<Keyframe>& keys, float time, Interpolation interpolation) {
    auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                  [](float t, const Keyframe& key) { return t < key.time; });
    if (after == keys.begin()) return {&keys.front(), &keys.front(), 0.0f};
    if (after == keys.end()) return {&keys.back(), &keys.back(), 0.0f};
    const Keyframe& a = *(after - 1);
    const Keyframe& b = *after;
    if (interpolation == Interpolation::Step) return {&a, &a, 0.0f};
    float span = b.time - a.time;
    float fraction = span > 0.0f ? (time - a.time) / span : 1.0f;
    return {&a, &b, std::clamp(fraction, 0.0f, 1.0f)};
}

}  // namespace

glm::vec3 AnimationTrack::sampleVector(float time) const {
    if (keys.empty()) return glm::vec3(0.0f);
    Segment s = locate(keys, time, interpolation);
    return s.from->value + (s.to->value - s.from->value) * s.fraction;
}

void AnimationTrack::prepareRotations() {
    keyRotations.clear();
    keyRotations.reserve(keys.size());
    for (const Keyframe& key : keys) keyRotations.push_back(eulerDegreesToQuat(key.value));
}

glm::quat AnimationTrack::sampleRotation(float time) const {
    if (keys.empty()) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    Segment s = locate(keys, time, interpolation);
    // Only the counts are compared, so after changing a key's value in place, prepareRotations
    // must run again or the old rotation is used.
    const bool prepared = keyRotations.size() == keys.size();
    const auto rotationOf = [&](const Keyframe* key) {
        return prepared ? keyRotations[static_cast<std::size_t>(key - keys.data())]
                        : eulerDegreesToQuat(key->value);
    };
    glm::quat a = rotationOf(s.from);
    if (s.from == s.to) return a;
    return glm::normalize(glm::slerp(a, rotationOf(s.to), s.fraction));
}

float AnimationTrack::sampleFloat(float time) const {
    if (keys.empty()) return 0.0f;
    Segment s = locate(keys, time, interpolation);
    return s.from->value.x + (s.to->value.x - s.from->value.x) * s.fraction;
}

glm::quat eulerDegreesToQuat(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1.0f, 0.0f, 0.0f));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0.0f, 1.0f, 0.0f));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0.0f, 0.0f, 1.0f));
    return qy * qx * qz;
}

}  // namespace sb::anim
