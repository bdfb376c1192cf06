/*
 * Marks things done today as dated preference entries and counts down to the next midnight.
 * SetFlag writes the current date under a name; HasFlag parses that entry back and compares it
 * with the current day. Both go by base::DateTime::Now(), so a change of clock moves both.
 */
#include "messages/DailyFlag.h"

#include "engine/app/PlayerPrefs.h"

bool DailyFlag::HasFlag(const std::string& name) {
    if (!engine::PlayerPrefs::HasKey(name)) return false;
    auto date = base::DateTime::TryParse(engine::PlayerPrefs::GetString(name));
    // Text that does not parse as a date counts as no flag, just like a missing entry.
    if (!date) return false;
    return date->DayOfYear() == base::DateTime::Now().DayOfYear();
}

void DailyFlag::SetFlag(const std::string& name) {
    engine::PlayerPrefs::SetString(name, base::DateTime::Now().ToString("yyyy-MM-dd"));
}

std::uint64_t DailyFlag::ZeroClickRemained() {
    base::DateTime now = base::DateTime::Now();
    // Midnight is the start of today plus one day. The division below is on whole ticks and drops
    // a begun second: 23:59:30 gives 30, and exactly 00:00:00 gives 86400.
    auto ticks = now.Date().AddDays(1).Ticks() - now.Ticks();
    return static_cast<std::uint64_t>(ticks / base::TicksPerSecond);
}

base::DateTime& DailyFlag::BeginTime() {
    static base::DateTime begin(1970, 1, 1);
    return begin;
}
