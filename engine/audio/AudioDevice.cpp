#include "engine/audio/AudioDevice.h"

#include <algorithm>

namespace sb::audio {

float gainForScale(float volumeScale, float masterVolume) {
    // NaN compares false everywhere; treat it as silence rather than passing it on.
    if (!(volumeScale > 0.0f) || !(masterVolume > 0.0f)) return 0.0f;
    const float knee = volumeScale / (volumeScale + kVolumeKnee);
    return std::clamp(knee * std::min(masterVolume, 1.0f), 0.0f, 1.0f);
}

float clampMasterVolume(float volume) {
    return volume > 0.0f ? std::min(volume, 1.0f) : 0.0f;  // NaN compares false: silence
}

}  // namespace sb::audio
