#include "net/ServerTime.h"

#include "base/Clock.h"
#include "net/NetUtil.h"

namespace {
std::uint64_t ToUnsigned(double ms) { return ms <= 0 ? 0 : static_cast<std::uint64_t>(ms); }
// The device clock here is the calendar, so under virtual frames the server time moves with them.
double DeviceUtc() { return NetUtil::UtcMilliseconds(base::Clock::Calendar()); }
double DeviceLocal() { return NetUtil::LocalMilliseconds(base::Clock::Calendar()); }
}  // namespace

void ServerTime::Init(double time, double localTime) {
    utcOffset = static_cast<std::int64_t>(time - DeviceUtc());
    localOffset = static_cast<std::int64_t>(localTime - DeviceLocal());
}

std::uint64_t ServerTime::GetCurTime() { return ToUnsigned(DeviceUtc() + static_cast<double>(utcOffset)); }

std::uint64_t ServerTime::GetCurLocalTime() {
    return ToUnsigned(DeviceLocal() + static_cast<double>(localOffset));
}
