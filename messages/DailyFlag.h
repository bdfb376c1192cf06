#pragma once
// Whether something already happened today on this device, and the seconds left until the next
// local midnight. Flags are preference entries under the script's name holding the local date
// they were last set ("yyyy-MM-dd"); today is the device's local calendar (base::Clock).
#include <cstdint>
#include <string>

#include "base/DateTime.h"

class DailyFlag {
public:
    // Set on a day with the same day of the year as today (the year is not compared).
    static bool HasFlag(const std::string& name);
    static void SetFlag(const std::string& name);
    static std::uint64_t ZeroClickRemained();
    // 1970-01-01 00:00:00 without a kind; the scripts may overwrite it.
    static base::DateTime& BeginTime();
};
