#include "data/EmojiConfigUtils.h"

#include <optional>
#include <span>
#include <stdexcept>

#include "base/Number.h"
#include "data/ConfigSource.h"
#include "data/JsonManager.h"

namespace {

std::optional<std::map<std::string, EmojiInfo>>& Index() {
    static std::optional<std::map<std::string, EmojiInfo>> index;
    return index;
}

std::string TextOf(const JsonValue& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }

float ParseFloat(const JsonValue& obj, const char* name) { return base::ParseFloat(TextOf(obj.at(name))); }

}  // namespace

const std::map<std::string, EmojiInfo>& EmojiConfigUtils::EmojiIndex() {
    if (Index()) return *Index();
    auto& index = Index().emplace();
    ConfigBytes bytes = LoadMultiVersionConfigBytes("ui/UIEmojiConfig");
    if (!bytes || bytes->empty()) return index;
    auto list = JsonManager::Deserialize<JsonValue>(std::span<const uint8_t>(*bytes));
    if (!list) return index;
    if (!list->is_array()) throw ConfigCastError("ui/UIEmojiConfig is not an array");
    for (const JsonValue& e : *list) {
        EmojiInfo info{ParseFloat(e, "X"), ParseFloat(e, "Y"), ParseFloat(e, "Size"), 0};
        if (!index.emplace(TextOf(e.at("Key")), info).second) throw std::invalid_argument("duplicate emoji key");
    }
    return index;
}

void EmojiConfigUtils::Clear() { Index().reset(); }
