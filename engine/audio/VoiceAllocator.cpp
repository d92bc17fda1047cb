/*
 * Picks the slot for a new play in one pass that finds the first free slot, the weakest voice and
 * the weakest voice of the same clip. It changes nothing itself: the caller must store the new
 * play in the slot it gets.
 */
#include "engine/audio/VoiceAllocator.h"

namespace sb::audio {
namespace {

// True if a should give way before b.
bool lessImportant(const VoiceSlot& a, const VoiceSlot& b) {
    if (a.priority != b.priority) return a.priority < b.priority;
    if (a.loudness != b.loudness) return a.loudness < b.loudness;
    return a.started < b.started;
}

bool mayReplace(const VoiceCandidate& c, const VoiceSlot& victim) {
    if (c.priority != victim.priority) return c.priority > victim.priority;
    // A tie goes to the new play, so an equal repeat of a sound restarts the oldest one instead of
    // being dropped.
    return c.loudness >= victim.loudness;
}

VoiceChoice stealIfAllowed(std::span<const VoiceSlot> slots, int victim, const VoiceCandidate& c) {
    if (victim < 0 || !mayReplace(c, slots[static_cast<std::size_t>(victim)])) return {};
    return {victim, true};
}

}  // namespace

VoiceChoice chooseVoice(std::span<const VoiceSlot> slots, const VoiceCandidate& candidate) {
    int sameClip = 0, weakestOfClip = -1, weakest = -1, freeSlot = -1;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const VoiceSlot& s = slots[i];
        const int index = static_cast<int>(i);
        if (!s.busy) {
            if (freeSlot < 0) freeSlot = index;
            continue;
        }
        if (weakest < 0 || lessImportant(s, slots[static_cast<std::size_t>(weakest)]))
            weakest = index;
        if (s.clip != candidate.clip) continue;
        ++sameClip;
        if (weakestOfClip < 0 || lessImportant(s, slots[static_cast<std::size_t>(weakestOfClip)]))
            weakestOfClip = index;
    }
    // Tested before the free slot: with a limit of 6 and 6 sounding, the play must replace one of
    // them even if other voices are idle.
    if (candidate.clipVoiceLimit > 0 && sameClip >= candidate.clipVoiceLimit)
        return stealIfAllowed(slots, weakestOfClip, candidate);
    if (freeSlot >= 0) return {freeSlot, false};
    return stealIfAllowed(slots, weakest, candidate);
}

}  // namespace sb::audio
