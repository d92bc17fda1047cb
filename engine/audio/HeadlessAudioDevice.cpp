/*
 * Records plays in a bounded queue and keeps the device's state in its own fields. Once enableMix
 * has made a Mixer, plays, stops, pauses, the listener and bus volumes are passed on to it as
 * well, and render draws its output.
 */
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

// At least 1, because play() drops the oldest record before adding one: a limit of 0 would pop
// from an empty queue.
HeadlessAudioDevice::HeadlessAudioDevice(std::size_t maxRecordedPlays)
    : maxRecordedPlays_(std::max<std::size_t>(maxRecordedPlays, 1)) {
}

void HeadlessAudioDevice::play(const AudioClip& clip, const PlayRequest& request) {
    if (plays_.size() >= maxRecordedPlays_) {
        plays_.pop_front();
        ++droppedRecords_;
    }
    plays_.push_back(
        {clip.name, request.volumeScale, request.bus, clip.durationSeconds(), request.position});
    // With no mix there are no voices to run short, so the play simply counts as started.
    if (!mixer_) {
        ++stats_.playsStarted;
        return;
    }
    // The master volume travels with each play, which is why setMasterVolume does not call the
    // mixer.
    countPlay(stats_, mixer_->play(clip, request, masterVolume_));
}

void HeadlessAudioDevice::setListener(const std::optional<ListenerPose>& listener) {
    listener_ = listener;
    if (mixer_) mixer_->setListener(listener);
}

void HeadlessAudioDevice::stopAll() {
    ++stopAllCount_;
    if (mixer_) mixer_->stopAll();
}

void HeadlessAudioDevice::setPaused(bool paused) {
    paused_ = paused;
    if (mixer_) mixer_->setPaused(paused);
}

void HeadlessAudioDevice::setMasterVolume(float volume) {
    masterVolume_ = clampMasterVolume(volume);
}

void HeadlessAudioDevice::setBusVolume(AudioBus bus, float volume) {
    (bus == AudioBus::Music ? musicVolume_ : effectsVolume_) = clampMasterVolume(volume);
    if (mixer_) mixer_->setBusVolume(bus, volume);
}

float HeadlessAudioDevice::busVolume(AudioBus bus) const {
    return bus == AudioBus::Music ? musicVolume_ : effectsVolume_;
}

void HeadlessAudioDevice::stopClip(const AudioClip& clip) {
    if (stoppedClips_.size() >= maxRecordedPlays_) stoppedClips_.pop_front();
    stoppedClips_.push_back(clip.name);
    if (mixer_) mixer_->stopClip(clip);
}

AudioDeviceStats HeadlessAudioDevice::stats() const {
    AudioDeviceStats s = stats_;
    // Asked of the mixer at each call, as voices end while the mix runs.
    if (mixer_) s.voicesBusy = mixer_->busyVoices();
    return s;
}

std::vector<PlayRecord> HeadlessAudioDevice::takePlays() {
    std::vector<PlayRecord> taken(std::make_move_iterator(plays_.begin()),
                                  std::make_move_iterator(plays_.end()));
    // The records were moved from, so they must go before the queue is used again.
    plays_.clear();
    plays_.shrink_to_fit();
    return taken;
}

void HeadlessAudioDevice::enableMix(const MixerSettings& settings) {
    // A second call replaces the mixer along with its voices. The new one takes over the current
    // listener, pause and bus volumes, but plays recorded earlier are not started in it.
    mixer_ = std::make_unique<Mixer>(settings);
    mixer_->setListener(listener_);
    mixer_->setPaused(paused_);
    mixer_->setBusVolume(AudioBus::Music, musicVolume_);
    mixer_->setBusVolume(AudioBus::Effects, effectsVolume_);
}

bool HeadlessAudioDevice::render(int16_t* stereo, int frames) {
    if (!mixer_) return false;
    // The buffer must hold two samples per frame: 512 frames need 1024.
    mixer_->renderS16(stereo, frames, 2);
    return true;
}

}  // namespace sb::audio
