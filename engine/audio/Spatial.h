#pragma once
// Where a sound sits in the stereo field and how loud it is at a distance: the positional
// part of the mix, shared by every backend.
#include <glm/vec3.hpp>

#include "engine/audio/AudioDevice.h"

namespace sb::audio {

struct StereoGains {
    float left = 1.0f;
    float right = 1.0f;
};

// How far a sound straight to one side is panned (1 would silence the far ear; a little of
// it left keeps the side sounds natural on headphones): the far ear hears 0.28 of it, 11 dB
// down, so a sound to the right is plainly on the right.
constexpr float kMaxPan = 0.72f;  // pan, 0 centred to 1 one ear only

// 1 up to minDistance, then minDistance / (minDistance + rolloff * (distance - minDistance)).
float distanceGain(float distance, float minDistance, float rolloff);

// Balance law: pan -1 (left) .. 1 (right); the near ear stays at 1 and the far one falls
// in proportion (1 - |pan|), so centred sounds keep their level, nothing is boosted, and a
// sound a little off centre is already heard on its side (30 degrees off: 3.9 dB).
StereoGains panGains(float pan);

// Gains of a sound at `source` heard from `listener`: panned by the side it is on and
// attenuated by its distance.
StereoGains spatialGains(const ListenerPose& listener, const glm::vec3& source, float minDistance,
                         float rolloff);

}  // namespace sb::audio
