/*
 * Holds one level per zone in a process-wide list and mirrors that list to a preference as JSON.
 * Reading goes through GetAll, which loads the list on first use and hands out the same vector
 * afterwards. An addition looks the zone up, changes or appends its record and rewrites the whole
 * stored text. A bad stored value is logged and cut short at its first bad element, so the next
 * save replaces it with a clean list.
 */
#include "login/screen/LoginRecord.h"

#include <exception>
#include <limits>

#include "data/JsonValue.h"
#include "data/PlayerPrefsX.h"
#include "engine/core/Debug.h"

namespace {

// A JSON integer that fits 32 bits; none for anything else (a fraction, text, out of range).
std::optional<std::int32_t> Int32Member(const JsonValue& element, const char* name) {
    const auto it = element.find(name);
    if (it == element.end() || !it->is_number_integer()) return std::nullopt;
    // The parser keeps a non-negative number as unsigned, so it is compared as unsigned first:
    // 4294967296 is above 2147483647 and gives none instead of being cut to 0.
    if (it->is_number_unsigned()) {
        const auto v = it->get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return std::nullopt;
        return static_cast<std::int32_t>(v);
    }
    const auto v = it->get<std::int64_t>();
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return static_cast<std::int32_t>(v);
}

void BadRecords(const std::string& why) { engine::Debug::LogError("LoginRecord: " + why + "; the records read before it are kept"); }

}  // namespace

std::vector<LoginRecord::Data>& LoginRecord::GetAll() {
    if (!records_) Load();
    return *records_;
}

LoginRecord::Data* LoginRecord::Get(std::int32_t zone) {
    for (Data& record : GetAll()) {
        if (record.zone == zone) return &record;
    }
    return nullptr;
}

void LoginRecord::Add(const Data& record) {
    // Get has loaded the list by now, so records_ is engaged on either path.
    if (Data* existing = Get(record.zone)) {
        existing->level = record.level;
    } else {
        records_->push_back(record);
    }
    Save();
}

// Written as the compact JSON of the list: [{"zone":5,"level":1},...].
void LoginRecord::Save() {
    JsonValue list = JsonValue::array();
    for (const Data& record : GetAll()) list.push_back(JsonValue{{"zone", record.zone}, {"level", record.level}});
    PlayerPrefsX::Set(kPrefsKey, list);
}

void LoginRecord::Load() {
    // The list exists, empty, before any early return: GetAll dereferences it straight after, and
    // a failed read is not tried again.
    records_.emplace();
    if (!PlayerPrefsX::HasKey(kPrefsKey)) return;
    std::optional<JsonValue> stored;
    try {
        stored = PlayerPrefsX::Get(kPrefsKey);
    } catch (const std::exception& e) {
        BadRecords(std::string("the stored text is not JSON (") + e.what() + ")");
        return;
    }
    if (!stored) return;
    if (!stored->is_array()) {
        BadRecords("the stored value is not an array");
        return;
    }
    for (const JsonValue& element : *stored) {
        const std::optional<std::int32_t> zone = element.is_object() ? Int32Member(element, "zone") : std::nullopt;
        const std::optional<std::int32_t> level = element.is_object() ? Int32Member(element, "level") : std::nullopt;
        if (!zone || !level) {
            // Each earlier element added one record, so the size is also the index of the bad one.
            BadRecords("element " + std::to_string(records_->size()) + " is not a record of integer zone and level");
            return;
        }
        records_->push_back(Data{*zone, *level});
    }
}

void LoginRecord::Show() {
    for (const Data& record : GetAll())
        engine::Debug::LogError("zone = " + std::to_string(record.zone) + ", level = " + std::to_string(record.level));
}
