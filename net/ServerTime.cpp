#include "net/ServerTime.h"

#include "net/NetUtil.h"

namespace {
std::uint64_t ToUnsigned(double ms) { return ms <= 0 ? 0 : static_cast<std::uint64_t>(ms); }
}  // namespace

void ServerTime::Init(double time, double localTime) {
    utcOffset = static_cast<std::int64_t>(time - NetUtil::UtcMilliseconds());
    localOffset = static_cast<std::int64_t>(localTime - NetUtil::LocalMilliseconds());
}

std::uint64_t ServerTime::GetCurTime() { return ToUnsigned(NetUtil::UtcMilliseconds() + static_cast<double>(utcOffset)); }

std::uint64_t ServerTime::GetCurLocalTime() {
    return ToUnsigned(NetUtil::LocalMilliseconds() + static_cast<double>(localOffset));
}
