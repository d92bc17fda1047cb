#pragma once
// Which voice a new play takes: the part of the mix that decides what is heard when more is
// asked for than there are voices. Backend-neutral: a backend keeps one VoiceSlot per voice
// and asks chooseVoice before it starts a sound.
#include <cstdint>
#include <span>

namespace sb::audio {

struct VoiceSlot {
    bool busy = false;
    const void* clip = nullptr;  // identity of the clip sounding (any stable pointer)
    int priority = 0;
    float loudness = 0.0f;  // the louder ear's gain, what the listener hears of it
    uint64_t started = 0;   // order of starting: smaller is older
};

struct VoiceCandidate {
    const void* clip = nullptr;
    int priority = 0;
    float loudness = 0.0f;
    int clipVoiceLimit = 0;  // > 0: most voices of this clip at once
};

struct VoiceChoice {
    int slot = -1;        // -1: the play is dropped
    bool steals = false;  // the slot is sounding and is cut off
};

// 1. A clip at its limit renews one of its own voices: the least important of them (lowest
//    priority, then quietest, then oldest) if the new play matters at least as much, so a
//    crowd's footsteps keep the nearest few; otherwise the play is dropped.
// 2. Else a free voice.
// 3. Else the least important voice of all, if the new play matters at least as much.
VoiceChoice chooseVoice(std::span<const VoiceSlot> slots, const VoiceCandidate& candidate);

}  // namespace sb::audio
