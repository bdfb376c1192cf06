/*
 * Loads a table from local item ids to store product ids and answers lookups from it, falling back
 * to the local id. Each load replaces the whole table or leaves it empty, and the static flag
 * records which of the two happened.
 */
#include "platform/ProductConfig.h"

#include <stdexcept>

#include "data/DataLog.h"
#include "data/JsonManager.h"

bool ProductConfig::hasSeverConfig = false;

ProductConfig& ProductConfig::Instance() {
    static ProductConfig instance;
    return instance;
}

bool ProductConfig::Load(const std::string& path) {
    // Cleared before reading, so a failed load cannot leave the previous file's mappings in use.
    table_.clear();
    bool ok = false;
    try {
        auto doc = JsonManager::DeserializeFile<JsonValue>(path);
        if (!doc) throw std::runtime_error("product configuration could not be read: " + path);
        if (!doc->is_object()) throw std::runtime_error("product configuration is not an object");
        for (const auto& [key, value] : doc->items()) {
            // null: the id has no mapping; numbers and booleans are not product ids.
            if (value.is_null()) continue;
            if (!value.is_string()) throw std::runtime_error("product id of \"" + key + "\" is not a text");
            table_[key] = value.get<std::string>();
        }
        ok = true;
    } catch (const std::exception& e) {
        // Entries read before the bad one are dropped too: the table is never half filled.
        table_.clear();
        DataLog::Exception(std::string("ProductConfig.Load: ") + e.what());
    }
    hasSeverConfig = ok;
    return ok;
}

void ProductConfig::Clear() { table_.clear(); }

std::string ProductConfig::GetProductId(const std::string& localId) const {
    auto it = table_.find(localId);
    // An empty mapping counts as none, so a caller gets an empty id only by passing one.
    return it == table_.end() || it->second.empty() ? localId : it->second;
}
