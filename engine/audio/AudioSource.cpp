/*
 * Turns a source's settings and one call's clip, scale and bus into a PlayRequest for the engine's
 * sound device. The source keeps nothing about a play, so a changed field counts from the next
 * one.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"

namespace sb {

void AudioSource::playOneShot(const AudioClipRef& clip, float volumeScale, audio::AudioBus bus) {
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
    audio::PlayRequest request;
    request.volumeScale = volumeScale * volume;
    // The position is copied now, so the play does not follow the object afterwards. Left unset,
    // it sounds centred.
    if (spatial) request.position = transform().position();
    request.minDistance = minDistance;
    request.rolloff = rolloff;
    // The fields can hold any int: a priority of 300 becomes 255, and a negative voice limit
    // becomes 0, the device's default.
    request.priority = std::clamp(priority, audio::kPriorityLowest, audio::kPriorityHighest);
    request.clipVoiceLimit = std::max(clipVoiceLimit, 0);
    request.bus = bus;
    device->play(clip->clip, request);
}

void AudioSource::describe(TypeBuilder<AudioSource>& t) {
    t.field("volume", &AudioSource::volume)
        .field("spatial", &AudioSource::spatial)
        .field("minDistance", &AudioSource::minDistance)
        .field("rolloff", &AudioSource::rolloff)
        .field("priority", &AudioSource::priority)
        .field("clipVoiceLimit", &AudioSource::clipVoiceLimit);
}

}  // namespace sb
