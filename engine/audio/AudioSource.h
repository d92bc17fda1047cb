#pragma once
// Plays clips once at a volume scale (1, 2, 3 and 5 are used); many at once. A spatial
// source is heard from where its object is when it plays: panned and quieter with distance
// from the scene's AudioListener.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Assets.h"
#include "engine/core/Component.h"

namespace sb {

// Asset wrapper for a clip under assets/sounds/NAME.ogg or NAME.wav.
struct AudioClipAsset {
    static constexpr const char* assetKind = "audio";
    audio::AudioClip clip;
};
using AudioClipRef = AssetRef<AudioClipAsset>;

class AudioSource : public Component {
    SB_COMPONENT(AudioSource)
  public:
    float volume = 1.0f;  // multiplies each play's volume scale
    // Placed in the world (true) or heard centred at its plain level: music, the interface.
    bool spatial = true;
    float minDistance = 6.0f;  // world units heard at full volume
    float rolloff = 1.0f;      // fall-off beyond minDistance; 0 keeps the level
    int priority = 128;        // 0..255; when voices run short the more important keep theirs
    int clipVoiceLimit = 0;    // most voices one clip of this source takes; 0: the device's own

    // Plays the clip once on a bus (the music's volume or the effects'); a missing clip is
    // logged, nothing plays.
    void playOneShot(const AudioClipRef& clip, float volumeScale = 1.0f,
                     audio::AudioBus bus = audio::AudioBus::Effects);
};

}  // namespace sb
