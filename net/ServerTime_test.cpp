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
        clock->SetUtcNow(base::DateTime(2023, 11, 14, 22, 13, 20));
        // The server is 2.5 s behind and runs its local clock 8 h ahead of its UTC.
        ServerTime::Init(1700000000000.0 - 2500.0, 1700000000000.0 - 2500.0 + 8 * 3600000.0);
        EXPECT_EQ(ServerTime::GetCurTime(), 1699999997500u);
        EXPECT_EQ(ServerTime::GetCurLocalTime() - ServerTime::GetCurTime(), 8u * 3600000u)
            << "the server's own zone, whatever the device's";
        clock->AdvanceSeconds(5);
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
