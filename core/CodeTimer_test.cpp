/*
 * Checks which calls stay silent, that the action runs as often as asked, and that a stopwatch
 * ends only by its own id.
 */
#include "core/CodeTimer.h"

#include <gtest/gtest.h>

#include "core/DebugLog.h"
#include "core/testing/TestSupport.h"

namespace {

using CodeTimerTest = coretest::CoreTest;

TEST_F(CodeTimerTest, CodeTimerLogsItsFigures) {
    DebugLog::SetEnableState(true);
    CodeTimer::Time("", 3, [] {});
    CodeTimer::Time("noop", 3, CodeTimer::ActionDelegate());
    EXPECT_TRUE(log.entries().empty());
    int runs = 0;
    // Zero runs still log the figures, with averages of 0 instead of a division by zero.
    CodeTimer::Time("loop", 0, [&] { ++runs; });
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "\tTime Elapsed (one time):0ms"));
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "\tCPU time (one time):\t0ns"));
    CodeTimer::Time("loop", 5, [&] { ++runs; });
    EXPECT_EQ(runs, 5);

    auto id = CodeTimer::StartTime("x");
    // This id lies one byte into the open stopwatch, so it equals no entry's address.
    CodeTimer::StopTime(id + 1, "x");
    EXPECT_EQ(CodeTimer::Running(), 1u);
    CodeTimer::StopTime(id, "x");
    EXPECT_EQ(CodeTimer::Running(), 0u);
}

}  // namespace
