// The log keeps the latest errors and warnings, tagged and in order, and counts what it let go.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"

namespace {

TEST(Log, KeepsTheLatestInOrderAndSaysHowManyWentBetweenTakes) {
    sb::Log log;
    log.error("first");
    log.error("second");
    EXPECT_EQ(log.take(), (std::vector<std::string>{"error: first", "error: second"}));
    EXPECT_TRUE(log.take().empty());

    const int extra = 250;
    const int n = static_cast<int>(sb::Log::kKept) + extra;
    for (int i = 0; i < n; ++i) log.error("e" + std::to_string(i));
    std::vector<std::string> got = log.take();
    ASSERT_EQ(got.size(), sb::Log::kKept + 1);
    EXPECT_EQ(got.front(), "(" + std::to_string(extra) + " earlier lines were not kept)");
    EXPECT_EQ(got[1], "error: e" + std::to_string(extra));
    EXPECT_EQ(got.back(), "error: e" + std::to_string(n - 1));
    EXPECT_EQ(log.total(), static_cast<std::uint64_t>(n + 2));

    // The count starts again after a take.
    log.error("later");
    EXPECT_EQ(log.take(), (std::vector<std::string>{"error: later"}));
}

TEST(Log, TagsEachLevelAndCountsOnlyErrorsAsErrors) {
    sb::Log log;
    log.warning("no sound device");
    log.info("screenshot written");
    log.error("broken scene");
    // Information is echoed only: the console's log is for what went wrong or was worked around.
    EXPECT_EQ(log.take(),
              (std::vector<std::string>{"warning: no sound device", "error: broken scene"}));
    EXPECT_EQ(log.total(), 1u);
    EXPECT_EQ(log.warnings(), 1u);
    EXPECT_EQ(sb::taggedLine(sb::LogLevel::Info, "x"), "info: x");
}

}  // namespace
