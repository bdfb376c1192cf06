/*
 * Stores JSON text and tick stamps under string keys in engine::PlayerPrefs and reads them back.
 * Both kinds share one key space, so a stamp can also be read through Get as a number, while a
 * stored JSON string is no stamp because of its quotes.
 */
#include "data/PlayerPrefsX.h"

#include <charconv>

#include "base/DateTime.h"
#include "base/Utf.h"
#include "engine/app/PlayerPrefs.h"

void PlayerPrefsX::SetText(std::string_view key, const std::string& json) { engine::PlayerPrefs::SetString(key, json); }

std::optional<JsonValue> PlayerPrefsX::Get(std::string_view key) {
    if (!engine::PlayerPrefs::HasKey(key)) return std::nullopt;
    return JsonManager::Deserialize<JsonValue>(std::string_view(engine::PlayerPrefs::GetString(key)));
}

bool PlayerPrefsX::HasKey(std::string_view key) { return engine::PlayerPrefs::HasKey(key); }
void PlayerPrefsX::DeleteKey(std::string_view key) { engine::PlayerPrefs::DeleteKey(key); }

void PlayerPrefsX::SaveNowTickByKey(std::string_view key) {
    engine::PlayerPrefs::SetString(key, std::to_string(base::DateTime::Now().Ticks()));
}

bool PlayerPrefsX::ChecIsNewDayByKey(std::string_view key) {
    const std::string text = engine::PlayerPrefs::GetString(key, "");
    if (text.empty()) return true;
    std::string_view t = base::Trim(text);
    // One sign at most: "+-5" is not a number, while "-5" is (and then out of the date range).
    if (!t.empty() && t.front() == '+') {
        t.remove_prefix(1);
        // from_chars would accept the minus left after the plus is removed, so that pair is
        // refused here.
        if (!t.empty() && t.front() == '-') return false;
    }
    int64_t ticks = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), ticks);
    // The whole text must be consumed: "1 2" stops after the 1 and is no number.
    if (ec != std::errc() || end != t.data() + t.size() || t.empty()) return false;
    const base::DateTime stamp(ticks, base::DateTimeKind::Local);  // range errors reach the caller
    // Midnight of the stamp's own day plus one day: 9 March 23:59:59 gives 10 March 00:00.
    const int64_t boundary = base::DateTime(stamp.Year(), stamp.Month(), stamp.Day()).Ticks() + base::TicksPerDay;
    if (boundary > base::DateTime::MaxTicks) throw std::out_of_range("The added or subtracted value results in an un-representable DateTime.");
    return base::DateTime::Now().Ticks() > boundary;
}
