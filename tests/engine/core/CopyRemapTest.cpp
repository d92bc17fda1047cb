// The map a copy keeps from each original part to its copy: every entry found through the
// table's growth and a late reserve, a later entry for the same original winning, and
// nothing found for what was not copied.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/TypeInfo.h"

namespace {

struct Part : sb::Tracked {};

TEST(CopyRemap, FindsEveryEntryThroughGrowthAndReserve) {
    // Parts side by side in one array, as a scene's allocations often lie: neighbouring
    // addresses must not crowd one corner of the table.
    std::vector<Part> from(5000), to(5000), other(3);
    for (size_t reserveAt : {size_t(0), size_t(1), size_t(2500), size_t(4999)}) {
        sb::CopyRemap remap;
        for (size_t i = 0; i < from.size(); ++i) {
            if (i == reserveAt) remap.reserve(from.size());
            remap.add(&from[i], &to[i]);
        }
        for (size_t i = 0; i < from.size(); ++i)
            ASSERT_EQ(remap.find(&from[i]), &to[i])
                << "entry " << i << ", reserve at " << reserveAt;
        for (const Part& p : other) EXPECT_EQ(remap.find(&p), nullptr);
        EXPECT_EQ(remap.find(&to[0]), nullptr) << "a copy is not an original";
        EXPECT_EQ(remap.find(nullptr), nullptr);
    }
}

TEST(CopyRemap, LaterEntryForTheSameOriginalWinsAndEmptyFindsNothing) {
    Part a, b, c;
    sb::CopyRemap remap;
    EXPECT_EQ(remap.find(&a), nullptr);
    remap.add(&a, &b);
    remap.add(&a, &c);
    EXPECT_EQ(remap.find(&a), &c);
    remap.add(nullptr, &c);  // nothing to map: ignored
    EXPECT_EQ(remap.find(nullptr), nullptr);
}

}  // namespace
