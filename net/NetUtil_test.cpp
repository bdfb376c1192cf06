/*
 * Checks the millisecond clock and the packet dumps against a fake clock, so the expected numbers
 * and log lines can be exact. The log is captured and compared line by line. Ids on both sides of
 * the secrecy rule are dumped, with the same bytes after the id.
 */
#include "net/NetUtil.h"

#include <gtest/gtest.h>

#include <memory>

#include "base/Clock.h"
#include "engine/core/LogCapture.h"

namespace {

struct ClockFixture : ::testing::Test {
    // Declared before scoped, which is initialised from it.
    std::shared_ptr<base::FakeClock> clock = std::make_shared<base::FakeClock>(base::DateTime(2021, 1, 1));
    base::ScopedClock scoped{clock};
};

using NetUtilTest = ClockFixture;

}  // namespace

TEST_F(NetUtilTest, TickCountFollowsTheUtcWallClock) {
    // One second and 500 ms after the epoch.
    clock->SetUtcNow(base::DateTime(1970, 1, 1, 0, 0, 1, 500));
    EXPECT_EQ(NetUtil::GetTickCount(), 1500u);
    for (int hours : {-8, 0, 9}) {
        clock->SetLocalOffset(base::TimeSpan::FromHours(hours));
        // UTC stays the same while the offset varies, so a result that used local time would
        // differ by whole hours.
        clock->SetUtcNow(base::DateTime(2021, 1, 1));
        EXPECT_EQ(NetUtil::GetTickCount(), 1609459200000u) << "whatever the time zone";
    }
    // One hour earlier, hence 3,600,000 ms less.
    clock->SetUtcNow(base::DateTime(2020, 12, 31, 23, 0, 0));
    EXPECT_EQ(NetUtil::GetTickCount(), 1609459200000u - 3600000u) << "setting the clock back lowers it at once";
}

TEST_F(NetUtilTest, DumpsWriteTheirTemplates) {
    clock->SetLocalOffset(base::TimeSpan::FromHours(8));
    // Local 12:00:00.99999: the fraction is cut to four digits, never rounded up.
    clock->SetUtcNow(base::DateTime(base::DateTime(2024, 5, 6, 4, 0, 0).Ticks() + 9999900));
    // The id is the first two bytes, low byte first: 03 00 is 3, whose body is withheld, and 65 00
    // below is 101, which is dumped in full.
    const std::uint8_t packet[] = {0x03, 0x00, 0x01, 0x00, 0x02, 0x00, 0x0A, 0xFF};
    const std::uint8_t script[] = {0x65, 0x00, 0x01, 0x00, 0x02, 0x00, 0x0A, 0xFF};
    engine::LogCapture log;
    NetUtil::PrintDataSend(script);
    NetUtil::PrintDataRecv(script);
    auto lines = log.Messages(engine::LogType::Log);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "2024-05-06 12:00:00.9999：[消息发送]，消息ID:101, 消息序号:1, 确认序号:2");
    EXPECT_EQ(lines[1], "2024-05-06 12:00:00.9999：[发送数据], 长度:8, 内容:65 00 01 00 02 00 0A FF ");
    EXPECT_EQ(lines[2], "2024-05-06 12:00:00.9999：[消息接收], 消息ID:101, 消息序号:1, 确认序号:2");
    EXPECT_EQ(lines[3], "2024-05-06 12:00:00.9999：[接收数据], 内容:65 00 01 00 02 00 0A FF ");

    // Login request and reply and the token request carry password and token: head bytes only.
    log.Clear();
    NetUtil::PrintDataSend(packet);
    NetUtil::PrintDataRecv(packet);
    lines = log.Messages(engine::LogType::Log);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "2024-05-06 12:00:00.9999：[消息发送]，消息ID:3, 消息序号:1, 确认序号:2");
    // The length still reads 8 while only the six head bytes appear; 0A FF is left out.
    EXPECT_EQ(lines[1], "2024-05-06 12:00:00.9999：[发送数据], 长度:8, 内容:03 00 01 00 02 00 ");
    EXPECT_EQ(lines[3], "2024-05-06 12:00:00.9999：[接收数据], 内容:03 00 01 00 02 00 ");

    // Three bytes cannot hold the six-byte head.
    const std::uint8_t shortPacket[] = {1, 2, 3};
    log.Clear();
    EXPECT_THROW(NetUtil::PrintDataSend(shortPacket), std::out_of_range);
    EXPECT_EQ(log.entries().size(), 0u) << "nothing is written before the head parses";
}
