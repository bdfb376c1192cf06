#include "data/JsonManager.h"

#include <stdexcept>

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
    return Parse2Table(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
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
    std::optional<JsonValue> columns =
        JsonManager::ReadColumns(std::string_view(reinterpret_cast<const char*>(bytes_->data()), bytes_->size()));
    ConfigTable& table = JsonManager::sharedTable();
    if (!table.ResetData(std::move(columns))) return iterator();
    return table.Iterate().begin();
}
