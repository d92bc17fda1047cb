#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/bullet/ContactTracker.h"

namespace sb::physics {
namespace {

using Touch = ContactTracker::Touch;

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
    EXPECT_TRUE(runStep(tracker, {}).empty());
    EXPECT_EQ(runStep(tracker, {{1, 2}}).size(), 1u) << "touching again after a gap";
}

TEST(ContactTracker, OrdersStartsByCreationSequenceWhateverTheInputOrder) {
    ContactTracker tracker;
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
    const std::vector<Touch> starts = runStep(tracker, {{1, 2}, {2, 3}, {3, 4}});
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].slotA, 2u);
    EXPECT_EQ(starts[0].slotB, 3u);
}

}  // namespace
}  // namespace sb::physics
