/*
 * Feeds a ContactTracker lists of touching pairs, one list a step, and checks which pairs it hands
 * back as newly started. Each test keeps one tracker for all its steps, because a start is judged
 * against the pairs of the step before. Small hand-written cases come first; the last test runs
 * random crowds against a model built on std::set.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "engine/physics/bullet/ContactTracker.h"

namespace sb::physics {
namespace {

using Touch = ContactTracker::Touch;

// Runs one whole step in the order begin, add, finish, and returns that step's starts alone. A
// call whose result is dropped still moves the tracker on a step.
std::vector<Touch> runStep(ContactTracker& tracker,
                           const std::vector<std::pair<std::uint64_t, std::uint64_t>>& pairs) {
    tracker.beginStep();
    for (auto [first, second] : pairs) {
        // Body slot = sequence here; collider index 0 everywhere.
        tracker.addTouch(first, 0, static_cast<std::uint32_t>(first), second, 0,
                         static_cast<std::uint32_t>(second));
    }
    std::vector<Touch> starts;
    tracker.finishStep(starts);
    return starts;
}

TEST(ContactTracker, ReportsAPairOnlyWhenItStartsTouching) {
    ContactTracker tracker;
    EXPECT_EQ(runStep(tracker, {{1, 2}}).size(), 1u);
    EXPECT_TRUE(runStep(tracker, {{2, 1}, {1, 2}}).empty()) << "same pair, either order, twice";
    // This empty step makes the gap: without it the pair below would count as still touching.
    EXPECT_TRUE(runStep(tracker, {}).empty());
    EXPECT_EQ(runStep(tracker, {{1, 2}}).size(), 1u) << "touching again after a gap";
}

TEST(ContactTracker, OrdersStartsByCreationSequenceWhateverTheInputOrder) {
    ContactTracker tracker;
    // Sorted within each pair, the input is (3,9), (1,5), (1,3), (1,5): three distinct pairs,
    // expected back as (1,3), (1,5), (3,9).
    const std::vector<Touch> starts = runStep(tracker, {{9, 3}, {5, 1}, {3, 1}, {1, 5}});
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[0].slotA, 1u);
    EXPECT_EQ(starts[0].slotB, 3u);
    EXPECT_EQ(starts[1].slotA, 1u);
    EXPECT_EQ(starts[1].slotB, 5u);
    EXPECT_EQ(starts[2].slotA, 3u);
    EXPECT_EQ(starts[2].slotB, 9u);
}

TEST(ContactTracker, KeepsOldPairsWhileANewOneStarts) {
    ContactTracker tracker;
    runStep(tracker, {{1, 2}, {3, 4}});
    // The new pair shares a body with each old one and sorts between them.
    const std::vector<Touch> starts = runStep(tracker, {{1, 2}, {2, 3}, {3, 4}});
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].slotA, 2u);
    EXPECT_EQ(starts[0].slotB, 3u);
}

// Thousands of pairs a step, most kept from the step before, repeats and both orders: the starts
// are exactly the pairs not touching last step, once each, in key order, as a plain set says.
TEST(ContactTracker, AgreesWithASetOfPairsOverManyCrowdedSteps) {
    ContactTracker tracker;
    // The fixed seed repeats the same run with a given standard library.
    std::mt19937 random(7);
    std::uniform_int_distribution<std::uint64_t> body(1, 300);
    std::set<std::pair<std::uint64_t, std::uint64_t>> before;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> pairs;
    for (int step = 0; step < 60; ++step) {
        // Keep about nine in ten of last step's pairs, then add new ones and repeats.
        std::vector<std::pair<std::uint64_t, std::uint64_t>> next;
        for (auto pair : pairs)
            if (random() % 10 != 0)
                next.push_back(random() % 2 ? pair : std::pair{pair.second, pair.first});
        const int fresh = step % 7 == 0 ? 3000 : 200;
        for (int i = 0; i < fresh; ++i) {
            const std::uint64_t a = body(random), b = body(random);
            if (a != b) next.push_back({a, b});
        }
        // The empty check also guards the modulo from a zero size.
        for (int i = 0; i < 50 && !next.empty(); ++i) next.push_back(next[random() % next.size()]);
        // Clearing last drops the fresh pairs too, so step 41 must report all its pairs as starts.
        if (step == 40) next.clear();  // everything comes apart, then touches again
        pairs = next;

        std::set<std::pair<std::uint64_t, std::uint64_t>> now;
        for (auto [a, b] : pairs) now.insert({std::min(a, b), std::max(a, b)});
        std::vector<std::pair<std::uint64_t, std::uint64_t>> expected;
        // Both sets iterate in ascending order, as set_difference requires, so expected comes out
        // sorted and the comparison below checks order as well as content.
        std::set_difference(now.begin(), now.end(), before.begin(), before.end(),
                            std::back_inserter(expected));
        before = now;

        const std::vector<Touch> starts = runStep(tracker, pairs);
        std::vector<std::pair<std::uint64_t, std::uint64_t>> got;
        for (const Touch& t : starts) got.push_back({t.slotA, t.slotB});
        ASSERT_EQ(got, expected) << "step " << step;
    }
}

}  // namespace
}  // namespace sb::physics
