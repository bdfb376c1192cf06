/*
 * Turns the ticks of base::Clock into Unix milliseconds and writes packets to the log as hex text.
 * The dump functions parse the head first, because the id decides how much of the packet may be
 * shown. All times come from the current clock, so a replaced clock changes both the values and
 * the log stamps.
 */
#include "net/NetUtil.h"

#include <string>

#include "base/Clock.h"
#include "base/DateTime.h"
#include "base/Format.h"
#include "engine/core/Debug.h"
#include "net/PacketData.h"

namespace {

// A tick is 100 nanoseconds, so 15,000,000 ticks give 1500 ms.
double TicksToMilliseconds(std::int64_t ticksSinceEpoch) { return static_cast<double>(ticksSinceEpoch) * 0.0001; }

std::string LocalTimeText() {
    const auto& clock = base::Clock::Current();
    const std::int64_t utc = clock.UtcNowTicks();
    // The offset is looked up for this very instant, as it can change over the year.
    return base::DateTime(utc + clock.LocalOffset(utc).Ticks()).ToString("yyyy-MM-dd HH:mm:ss.ffff");
}

bool HoldsSecret(std::uint16_t id) { return id == 3 || id == 4 || id == 5; }

std::string HexDump(std::span<const std::uint8_t> data) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    // Two digits and a blank per byte, the last one included: 0x0A becomes "0A ".
    text.reserve(data.size() * 3);
    for (std::uint8_t b : data) {
        text.push_back(digits[b >> 4]);
        text.push_back(digits[b & 15]);
        text.push_back(' ');
    }
    return text;
}

// Needs at least a full head, since first() must not exceed the span; callers get that from the
// parse before it.
std::span<const std::uint8_t> Dumped(std::span<const std::uint8_t> data, const WrenGame::Network::PacketHead& head) {
    return HoldsSecret(head._id) ? data.first(WrenGame::Network::PacketHead::Length) : data;
}

}  // namespace

double NetUtil::UtcMilliseconds() { return UtcMilliseconds(base::Clock::Current()); }
double NetUtil::LocalMilliseconds() { return LocalMilliseconds(base::Clock::Current()); }

double NetUtil::UtcMilliseconds(const base::Clock& clock) {
    return TicksToMilliseconds(clock.UtcNowTicks() - base::UnixEpochTicks);
}

double NetUtil::LocalMilliseconds(const base::Clock& clock) {
    const std::int64_t utc = clock.UtcNowTicks();
    return TicksToMilliseconds(utc + clock.LocalOffset(utc).Ticks() - base::UnixEpochTicks);
}

std::uint64_t NetUtil::GetTickCount() {
    const double ms = UtcMilliseconds();
    // A clock set before 1970 gives 0, because converting a negative double to an unsigned integer
    // is undefined.
    return ms <= 0 ? 0 : static_cast<std::uint64_t>(ms);
}

void NetUtil::PrintDataSend(std::span<const std::uint8_t> data) {
    WrenGame::Network::PacketHead head;
    // Throws on a short packet before anything is logged.
    head.ParseFromArray(data);
    engine::Debug::Log(base::Format("{0}：[消息发送]，消息ID:{1}, 消息序号:{2}, 确认序号:{3}", LocalTimeText(), head._id, head._seq, head._ack));
    const std::string dump = HexDump(Dumped(data, head));
    // The length is that of the whole packet, even when the dump stops after the head.
    engine::Debug::Log(base::Format("{0}：[发送数据], 长度:{1}, 内容:{2}", LocalTimeText(), data.size(), dump));
}

void NetUtil::PrintDataRecv(std::span<const std::uint8_t> data) {
    WrenGame::Network::PacketHead head;
    head.ParseFromArray(data);
    engine::Debug::Log(base::Format("{0}：[消息接收], 消息ID:{1}, 消息序号:{2}, 确认序号:{3}", LocalTimeText(), head._id, head._seq, head._ack));
    const std::string dump = HexDump(Dumped(data, head));
    engine::Debug::Log(base::Format("{0}：[接收数据], 内容:{1}", LocalTimeText(), dump));
}
