#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"

namespace sb {

void AudioSource::playOneShot(const AudioClipRef& clip, float volumeScale) {
    if (!clip) {
        logError("AudioSource on '" + gameObject().name() + "': no clip to play");
        return;
    }
    audio::AudioDevice* device = engine().module<audio::AudioDevice>();
    if (!device) {
        logError("AudioSource on '" + gameObject().name() + "': no audio device to play '" +
                 clip.name + "' on");
        return;
    }
    device->play(clip->clip, volumeScale * volume);
}

void AudioSource::describe(TypeBuilder<AudioSource>& t) {
    t.field("volume", &AudioSource::volume);
}

}  // namespace sb
