#include "engine/audio/HeadlessAudioDevice.h"

#include <algorithm>
#include <sstream>

namespace sb::audio {

std::string formatPlay(const PlayRecord& play) {
    // Default stream formatting prints whole scales as "5" and fractions as "0.5".
    std::ostringstream out;
    out << "sound " << play.clipName << ' ' << play.volumeScale;
    return out.str();
}

void HeadlessAudioDevice::play(const AudioClip& clip, float volumeScale) {
    plays_.push_back({clip.name, volumeScale});
    ++totalPlays_;
}

void HeadlessAudioDevice::setMasterVolume(float volume) {
    masterVolume_ = volume > 0.0f ? std::min(volume, 1.0f) : 0.0f;  // NaN -> 0
}

AudioDeviceStats HeadlessAudioDevice::stats() const {
    AudioDeviceStats s;
    s.playsStarted = totalPlays_;
    return s;
}

std::vector<PlayRecord> HeadlessAudioDevice::takePlays() {
    std::vector<PlayRecord> taken;
    taken.swap(plays_);
    return taken;
}

}  // namespace sb::audio
