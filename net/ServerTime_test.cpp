/*
 * Drives ServerTime with fake clocks. Init stores the gap between the given server times and the
 * device clock, and later reads add that gap to whatever the clock then says, so the tests move
 * the clock after a sync and expect the result to shift with it. The offsets are static and
 * outlive a test: the first test reads the time before its first Init and needs them to be zero at
 * that point.
 */
#include "net/ServerTime.h"

#include <gtest/gtest.h>

#include <memory>

#include "base/Clock.h"
#include "net/NetUtil.h"

TEST(ServerTime, OffsetsFollowTheDeviceClockInEveryTimeZone) {
    auto clock = std::make_shared<base::FakeClock>(base::DateTime(2023, 11, 14, 22, 13, 20));  // 1700000000000
    base::ScopedClock scoped(clock);
    EXPECT_EQ(ServerTime::GetCurTime(), 1700000000000u) << "before a sync: the device's own clock";
    for (int zone : {-5, 0, 8, 13}) {
        SCOPED_TRACE(zone);
        clock->SetLocalOffset(base::TimeSpan::FromHours(zone));
        // Each round leaves the clock an hour back, so every zone starts again from the same
        // instant.
        clock->SetUtcNow(base::DateTime(2023, 11, 14, 22, 13, 20));
        // The server is 2.5 s behind and runs its local clock 8 h ahead of its UTC.
        ServerTime::Init(1700000000000.0 - 2500.0, 1700000000000.0 - 2500.0 + 8 * 3600000.0);
        EXPECT_EQ(ServerTime::GetCurTime(), 1699999997500u);
        EXPECT_EQ(ServerTime::GetCurLocalTime() - ServerTime::GetCurTime(), 8u * 3600000u)
            << "the server's own zone, whatever the device's";
        clock->AdvanceSeconds(5);
        // The stored offset is still -2500 ms: 1700000005000 - 2500.
        EXPECT_EQ(ServerTime::GetCurTime(), 1700000002500u);
        clock->SetUtcNow(base::DateTime(2023, 11, 14, 21, 13, 20));  // the device clock set back an hour
        EXPECT_EQ(ServerTime::GetCurTime(), 1699999997500u - 3600000u);
        EXPECT_EQ(ServerTime::GetCurLocalTime() - ServerTime::GetCurTime(), 8u * 3600000u);
    }
}

TEST(ServerTime, FractionsAreDroppedTowardZero) {
    auto clock = std::make_shared<base::FakeClock>(base::DateTime(base::DateTime(2024, 1, 1).Ticks() + 3));  // +0.0003 ms
    base::ScopedClock scoped(clock);
    ServerTime::Init(NetUtil::UtcMilliseconds() - 0.7, NetUtil::LocalMilliseconds() + 0.7);
    // Offsets of -0.7 and +0.7 truncate to 0.
    EXPECT_EQ(ServerTime::GetCurTime(), NetUtil::GetTickCount());
    EXPECT_EQ(ServerTime::GetCurLocalTime(), static_cast<std::uint64_t>(NetUtil::LocalMilliseconds()));
}

// The application's calendar (virtual frames, say) moves the server time and the date; the
// transport's tick count stays on the wall clock its sockets live on.
TEST(ServerTime, FollowsTheCalendarWhileTheTickCountKeepsTheWallClock) {
    auto wall = std::make_shared<base::FakeClock>(base::DateTime(2024, 1, 1));
    auto calendar = std::make_shared<base::FakeClock>(base::DateTime(2030, 1, 1));
    base::ScopedClock scoped(wall);
    // The calendar and the offsets are static state, so a destructor puts both back however the
    // test is left.
    struct CalendarScope {
        explicit CalendarScope(std::shared_ptr<const base::Clock> c) { base::Clock::SetCalendar(std::move(c)); }
        ~CalendarScope() {
            base::Clock::SetCalendar(nullptr);
            ServerTime::ResetForTests();
        }
    } installed(calendar);
    // The offset is 1e12 minus the calendar's 2030 time, not the wall clock's 2024 time; three
    // more calendar seconds then give 1000000003000.
    ServerTime::Init(1e12, 1e12);
    calendar->AdvanceSeconds(3);
    EXPECT_EQ(ServerTime::GetCurTime(), 1000000003000u);
    EXPECT_EQ(ServerTime::GetCurLocalTime(), 1000000003000u);
    EXPECT_EQ(base::DateTime::UtcNow().Ticks(), calendar->UtcNowTicks());
    const std::uint64_t tick = NetUtil::GetTickCount();
    wall->AdvanceSeconds(5);
    EXPECT_EQ(ServerTime::GetCurTime(), 1000000003000u) << "the wall clock alone does not move it";
    EXPECT_EQ(NetUtil::GetTickCount(), tick + 5000);
}
