// The error log keeps the latest errors, in order, and counts what it let go.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"

namespace {

TEST(Log, KeepsTheLatestInOrderAndSaysHowManyWentBetweenTakes) {
    sb::Log log;
    log.error("first");
    log.error("second");
    EXPECT_EQ(log.take(), (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(log.take().empty());

    const int extra = 250;
    const int n = static_cast<int>(sb::Log::kKept) + extra;
    for (int i = 0; i < n; ++i) log.error("e" + std::to_string(i));
    std::vector<std::string> got = log.take();
    ASSERT_EQ(got.size(), sb::Log::kKept + 1);
    EXPECT_EQ(got.front(), "(" + std::to_string(extra) + " earlier errors were not kept)");
    EXPECT_EQ(got[1], "e" + std::to_string(extra));
    EXPECT_EQ(got.back(), "e" + std::to_string(n - 1));
    EXPECT_EQ(log.total(), static_cast<std::uint64_t>(n + 2));

    // The count starts again after a take.
    log.error("later");
    EXPECT_EQ(log.take(), (std::vector<std::string>{"later"}));
}

}  // namespace
