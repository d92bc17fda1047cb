#pragma once
// Plays clips once at a volume scale (1, 2, 3 and 5 are used); many at once.
#include "engine/audio/AudioClip.h"
#include "engine/core/Assets.h"
#include "engine/core/Component.h"

namespace sb {

// Asset wrapper for a clip under assets/sounds/NAME.wav.
struct AudioClipAsset {
    static constexpr const char* assetKind = "audio";
    audio::AudioClip clip;
};
using AudioClipRef = AssetRef<AudioClipAsset>;

class AudioSource : public Component {
    SB_COMPONENT(AudioSource)
  public:
    float volume = 1.0f;  // multiplies each play's volume scale

    // Plays the clip once; a missing clip is logged, nothing plays.
    void playOneShot(const AudioClipRef& clip, float volumeScale = 1.0f);
};

}  // namespace sb
