#include "data/JsonManager.h"

#include <stdexcept>

#include "base/Utf.h"

std::optional<std::string> JsonManager::FromUtf16(std::span<const uint8_t> bytes) {
    if (bytes.size() < 2) return std::nullopt;
    const bool little = bytes[0] == 0xFF && bytes[1] == 0xFE, big = bytes[0] == 0xFE && bytes[1] == 0xFF;
    if (!little && !big) return std::nullopt;
    std::u16string units;
    units.reserve(bytes.size() / 2);
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
        units.push_back(static_cast<char16_t>(little ? bytes[i] | (bytes[i + 1] << 8) : (bytes[i] << 8) | bytes[i + 1]));
    return base::Utf16ToUtf8(units);
}

std::optional<JsonValue> JsonManager::ParseValue(std::string_view text) {
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    const bool blank = text.find_first_not_of(" \t\r\n") == std::string_view::npos;
    if (blank) {
        DataLog::Error(kNullResultMessage);
        return std::nullopt;
    }
    JsonValue v = JsonValue::parse(text);
    if (v.is_null()) {
        DataLog::Error(kNullResultMessage);
        return std::nullopt;
    }
    return v;
}

std::optional<JsonValue> JsonManager::ReadColumns(std::string_view text) {
    std::optional<JsonValue> v = ParseValue(text);
    if (!v) return std::nullopt;
    if (!v->is_object()) throw ConfigCastError("A configuration table must be a JSON object of columns.");
    for (auto it = v->begin(); it != v->end(); ++it)
        if (!it->is_array() && !it->is_null())
            throw ConfigCastError("Column \"" + it.key() + "\" is neither an array nor null.");
    return v;
}

std::unique_ptr<ConfigTable> JsonManager::Parse2Table(std::span<const uint8_t> bytes) {
    const std::optional<std::string> converted = FromUtf16(bytes);
    return Parse2Table(converted ? std::string_view(*converted) : AsText(bytes));
}

std::unique_ptr<ConfigTable> JsonManager::Parse2Table(std::string_view text) {
    try {
        auto table = std::make_unique<ConfigTable>();
        table->ResetData(ReadColumns(text));
        return table;
    } catch (const std::exception& e) {
        DataLog::Error(std::string("Parse2Table: ") + e.what());
        return nullptr;
    }
}

ConfigTable& JsonManager::sharedTable() {
    static ConfigTable table;
    return table;
}

ConfigRowSequence::iterator ConfigRowSequence::begin() {
    if (!bytes_) throw std::invalid_argument("Value cannot be null. (Parameter 'bytes')");
    const std::optional<std::string> converted = JsonManager::FromUtf16(*bytes_);
    std::optional<JsonValue> columns =
        JsonManager::ReadColumns(converted ? std::string_view(*converted) : JsonManager::AsText(*bytes_));
    ConfigTable& table = JsonManager::sharedTable();
    if (!table.ResetData(std::move(columns))) return iterator();
    return table.Iterate().begin();
}
