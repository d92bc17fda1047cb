/*
 * Checks chooseVoice, which looks at a table of voices and a candidate and answers with a slot to
 * use, and whether that steals it, or -1 to drop the sound. The tests build each table by hand and
 * change nothing through the call, so a table can serve several candidates. A clip's own limit is
 * considered before free voices, then priority, loudness and age decide.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/VoiceAllocator.h"

namespace sb::audio {
namespace {

// The elements give three distinct addresses, and their values are not read here.
const int kClips[3] = {};  // addresses stand for clips
const void* const shot = &kClips[0];
const void* const step = &kClips[1];
const void* const music = &kClips[2];

VoiceSlot busy(const void* clip, int priority, float loudness, uint64_t started) {
    return {true, clip, priority, loudness, started};
}

TEST(VoiceAllocator, PicksAFreeVoiceThenTheLeastImportantOrDrops) {
    // Slot 2 is the free one; a default VoiceSlot is not busy.
    std::vector<VoiceSlot> slots = {busy(music, 255, 0.3f, 0), busy(shot, 128, 0.5f, 1),
                                    VoiceSlot{}, busy(shot, 128, 0.2f, 3)};
    struct Case {
        const char* what;
        VoiceCandidate candidate;
        VoiceChoice expected;
    };
    const Case withFree[] = {
        {"a free voice first", {shot, 128, 0.1f, 0}, {2, false}},
    };
    for (const Case& c : withFree) {
        const VoiceChoice got = chooseVoice(slots, c.candidate);
        EXPECT_EQ(got.slot, c.expected.slot) << c.what;
        EXPECT_EQ(got.steals, c.expected.steals) << c.what;
    }
    // Fills the last free slot, so each case below has to steal or be dropped. The new voice has
    // the lowest priority, 20, but the highest loudness, 0.9: a shot of loudness 0.1 still takes
    // it, while a step of equal priority needs more than 0.9.
    slots[2] = busy(step, 20, 0.9f, 2);
    const Case full[] = {
        {"lowest priority goes first, however loud", {shot, 128, 0.1f, 0}, {2, true}},
        {"a lower priority than every voice is dropped", {step, 10, 1.0f, 0}, {-1, false}},
        {"equal priority: the louder takes the quietest", {step, 20, 0.95f, 0}, {2, true}},
        {"equal priority and quieter: dropped", {step, 20, 0.5f, 0}, {-1, false}},
    };
    for (const Case& c : full) {
        const VoiceChoice got = chooseVoice(slots, c.candidate);
        EXPECT_EQ(got.slot, c.expected.slot) << c.what;
        EXPECT_EQ(got.steals, c.expected.steals) << c.what;
    }
    // Equal priority and loudness: the oldest goes.
    slots = {busy(shot, 128, 0.5f, 7), busy(shot, 128, 0.5f, 4), busy(shot, 128, 0.5f, 9)};
    // Start 4 is the earliest of 7, 4 and 9, so slot 1 goes.
    EXPECT_EQ(chooseVoice(slots, {shot, 128, 0.5f, 0}).slot, 1);
}

TEST(VoiceAllocator, AClipAtItsLimitRenewsItsOwnWeakestVoiceAndSparesTheRest) {
    // Three footsteps sound; the music and a shot hold voices too, and one voice is free.
    const std::vector<VoiceSlot> slots = {busy(step, 20, 0.4f, 0),   busy(music, 255, 0.3f, 1),
                                          busy(step, 20, 0.1f, 2),   busy(step, 20, 0.6f, 3),
                                          busy(shot, 128, 0.05f, 4), VoiceSlot{}};
    const VoiceChoice near = chooseVoice(slots, {step, 20, 0.8f, 3});
    EXPECT_EQ(near.slot, 2) << "a near step replaces the farthest step, not the free voice";
    EXPECT_TRUE(near.steals);
    // The step is at its limit of 3 and its weakest voice, at 0.1, is louder than 0.05, so the
    // candidate is dropped although slot 5 is free.
    EXPECT_EQ(chooseVoice(slots, {step, 20, 0.05f, 3}).slot, -1) << "a far one is not heard";
    EXPECT_EQ(chooseVoice(slots, {step, 20, 0.05f, 4}).slot, 5) << "below the limit: free voice";
    EXPECT_EQ(chooseVoice(slots, {step, 20, 0.05f, 0}).slot, 5) << "no limit";
}

}  // namespace
}  // namespace sb::audio
