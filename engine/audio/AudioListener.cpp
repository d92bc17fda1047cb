/*
 * Hands the object's pose to the sound device on late update and clears it when the component is
 * disabled or destroyed, so later positional plays are heard centred, not from a stale pose.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"

namespace sb {

void AudioListener::onLateUpdate() {
    if (auto* device = engine().module<audio::AudioDevice>())
        device->setListener(audio::ListenerPose{transform().position(), transform().right()});
}

void AudioListener::onDisable() {
    release();
}

void AudioListener::onDestroy() {
    release();
}

void AudioListener::release() {
    if (auto* device = engine().module<audio::AudioDevice>()) device->setListener(std::nullopt);
}

void AudioListener::describe(TypeBuilder<AudioListener>&) {
}

}  // namespace sb
