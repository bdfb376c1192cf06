// Daily flags on the injected local clock and the engine's preferences.
#include "messages/DailyFlag.h"

#include <gtest/gtest.h>

#include "base/Clock.h"
#include "core/testing/TestSupport.h"
#include "engine/app/PlayerPrefs.h"

namespace {

struct DailyFlagTest : coretest::CoreTest {
    // Local time = UTC + 8 h.
    std::shared_ptr<base::FakeClock> clock = std::make_shared<base::FakeClock>(base::DateTime(2026, 1, 1),
                                                                               base::TimeSpan::FromHours(8));
    // Declared after clock because members are initialised in order and this one takes the
    // finished clock.
    base::ScopedClock scoped{clock};
    // Takes local wall time and moves it back by the clock's eight-hour offset: 2026-05-04
    // 23:59:30 local is stored as 15:59:30 UTC.
    void SetLocal(int y, int mo, int d, int h, int mi, int s, int ms = 0) {
        clock->SetUtcNow(base::DateTime(y, mo, d, h, mi, s, ms).AddHours(-8));
    }
};

}  // namespace

TEST_F(DailyFlagTest, SecondsToMidnight) {
    SetLocal(2026, 5, 4, 23, 59, 30);
    EXPECT_EQ(DailyFlag::ZeroClickRemained(), 30u);
    // Half a second past midnight leaves 86399.5 seconds, and the fraction is dropped.
    SetLocal(2026, 5, 5, 0, 0, 0, 500);
    EXPECT_EQ(DailyFlag::ZeroClickRemained(), 86399u);
}

TEST_F(DailyFlagTest, AFlagHoldsForTheLocalDay) {
    EXPECT_FALSE(DailyFlag::HasFlag("box"));
    SetLocal(2026, 5, 4, 23, 59, 0);
    DailyFlag::SetFlag("box");
    EXPECT_EQ(engine::PlayerPrefs::GetString("box"), "2026-05-04");
    EXPECT_TRUE(DailyFlag::HasFlag("box"));
    // The last millisecond of the day still counts; the next step, one millisecond later, is a new
    // day and ends the flag.
    SetLocal(2026, 5, 4, 23, 59, 59, 999);
    EXPECT_TRUE(DailyFlag::HasFlag("box"));
    SetLocal(2026, 5, 5, 0, 0, 0);
    EXPECT_FALSE(DailyFlag::HasFlag("box"));
    // Setting the flag twice overwrites one entry, so the date is simply today's.
    DailyFlag::SetFlag("box");
    DailyFlag::SetFlag("box");
    EXPECT_EQ(engine::PlayerPrefs::GetString("box"), "2026-05-05");

    engine::PlayerPrefs::SetString("odd", "not a date");
    EXPECT_FALSE(DailyFlag::HasFlag("odd"));
}

TEST_F(DailyFlagTest, OnlyTheDayOfTheYearCounts) {
    SetLocal(2026, 3, 1, 12, 0, 0);  // day 60
    DailyFlag::SetFlag("leap");
    // January and February 2026 have 31 + 28 days, so 1 March is day 60; here 31 + 29 also makes
    // 60, and the flag from another year matches.
    SetLocal(2028, 2, 29, 12, 0, 0);  // day 60 of a leap year
    EXPECT_TRUE(DailyFlag::HasFlag("leap"));
    SetLocal(2028, 3, 1, 12, 0, 0);  // day 61
    EXPECT_FALSE(DailyFlag::HasFlag("leap"));
}
