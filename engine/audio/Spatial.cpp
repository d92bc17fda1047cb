/*
 * Turns a source's place relative to the listener into one gain per ear, by multiplying a balance
 * from its direction with an attenuation from its distance.
 */
#include "engine/audio/Spatial.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace sb::audio {

float distanceGain(float distance, float minDistance, float rolloff) {
    if (!(distance > minDistance) || !(rolloff > 0.0f)) return 1.0f;  // NaN: as if near
    const float near = std::max(minDistance, 1e-3f);
    // With minDistance 2 and rolloff 1, a source at distance 6 gets 2 / (2 + 4), about 0.33.
    return near / (near + rolloff * (distance - near));
}

StereoGains panGains(float pan) {
    pan = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
    const float far = 1.0f - std::abs(pan);
    return pan >= 0.0f ? StereoGains{far, 1.0f} : StereoGains{1.0f, far};
}

StereoGains spatialGains(const ListenerPose& listener, const glm::vec3& source, float minDistance,
                         float rolloff) {
    const glm::vec3 offset = source - listener.position;
    const float distance = glm::length(offset);
    const float attenuation = distanceGain(distance, minDistance, rolloff);
    float pan = 0.0f;
    const float rightLength = glm::length(listener.right);
    // Both lengths are divisors below; when either is almost zero there is no usable direction,
    // and the sound stays centred.
    if (distance > 1e-4f && rightLength > 1e-6f)
        pan = kMaxPan * glm::dot(offset / distance, listener.right / rightLength);
    StereoGains gains = panGains(pan);
    gains.left *= attenuation;
    gains.right *= attenuation;
    return gains;
}

}  // namespace sb::audio
