/*
 * Holds the game texts of the current language in memory and looks them up by text type and id.
 * Access goes through one lazily built instance, whose constructor reads the tables at once, so
 * the first lookup pays for the loading. LoadTables walks a fixed list of tables and ReadTable
 * turns each into an id-to-text map. Load problems are logged, and a lookup that misses returns
 * the error text. The default language name is kept apart from the instance, so it survives Clear
 * and seeds the next one.
 */
#include "data/LanguageService.h"

#include "data/ConfigSource.h"
#include "data/DataHooks.h"
#include "data/DataLog.h"
#include "data/JsonManager.h"

namespace {

std::shared_ptr<LanguageService>& Slot() {
    static std::shared_ptr<LanguageService> instance;
    return instance;
}

// Takes the first known language at first use. Later edits to the list don't change it; after that
// it moves through SetLanguage.
std::string& DefaultName() {
    static std::string name = LanguageService::Languages().front();
    return name;
}

constexpr std::string_view kTraceChunk = "Debug.LogWarning(debug.traceback())";

}  // namespace

std::string_view TextTypeName(TextType type) {
    static constexpr std::string_view names[] = {"INTERFACE", "HINT",  "DESC", "BATTLE",     "DIALOGUE",
                                                 "TASK",      "ARENA", "NPC",  "BEASTIEEGG", "ITEM",
                                                 "UNIT",      "SKILL", "ACTIVITY", "NAME",   "REVIEW"};
    const auto i = static_cast<size_t>(type);
    // A number cast to TextType may lie outside the table, for example 15 with its 15 names (0 to
    // 14), and then reads as "UNKNOWN". The names must stay in enum order.
    return i < std::size(names) ? names[i] : std::string_view("UNKNOWN");
}

std::vector<std::string>& LanguageService::Languages() {
    static std::vector<std::string> list{"Chinese"};
    return list;
}

const std::string& LanguageService::Default() { return DefaultName(); }

LanguageService& LanguageService::Instance() { return *SharedInstance(); }

std::shared_ptr<LanguageService> LanguageService::SharedInstance() {
    if (!Slot()) Slot() = std::make_shared<LanguageService>();
    return Slot();
}

// Drops just the slot's reference. A holder of SharedInstance keeps its old object with its old
// texts, while the next call builds a new one.
void LanguageService::Clear() { Slot().reset(); }

LanguageService::LanguageService() : language_(DefaultName()) { LoadTables(); }

void LanguageService::SetLanguage(std::string_view name) {
    const auto& known = Languages();
    // An unknown name is reported but still applied, so the tables are reloaded for it too.
    if (std::find(known.begin(), known.end(), name) == known.end())
        DataLog::Error("Invalid Language " + std::string(name));
    // The shared default is updated along with the member, so an instance built after a Clear
    // starts in this language.
    DefaultName() = language_ = std::string(name);
    LoadTables();
}

void LanguageService::LoadTables() {
    // Without this the ids of the previous language would still be present, and ReadTable would
    // reject the new rows as duplicates.
    stringsByFile_.clear();
    static const std::pair<TextType, std::string_view> tables[] = {
        {TextType::HINT, "StringConfig_Hint"},         {TextType::INTERFACE, "StringConfig_Interface"},
        {TextType::DIALOGUE, "StringConfig_Dialogue"}, {TextType::TASK, "StringConfig_Task"},
        {TextType::ITEM, "StringConfig_Item"},         {TextType::UNIT, "StringConfig_Unit"},
        {TextType::SKILL, "StringConfig_Skill"},       {TextType::ACTIVITY, "StringConfig_Activity"},
        {TextType::NAME, "StringConfig_Name"},
    };
    for (const auto& [type, name] : tables) ReadTable(type, name);
    // Outside review mode the REVIEW type gets no entry, so its lookups end in the "Type Not
    // Found" branch.
    if (DataHooks::reviewMode()) ReadTable(TextType::REVIEW, "StringConfig_Review");
}

void LanguageService::ReadTable(TextType type, std::string_view table) {
    const std::string path = "string/" + std::string(table);
    ConfigBytes bytes = LoadMultiLngConfigBytes(path);
    if (!bytes || bytes->empty()) {
        DataLog::Error("Localization Files Not Found :" + path);
        return;
    }
    // The entry is created before parsing. A table that fails to parse therefore exists but is
    // empty, and lookups warn about the id; a missing file returned earlier, and lookups warn
    // about the type.
    auto& texts = stringsByFile_[static_cast<int32_t>(type)];
    // A table that cannot be read at all is reported and skipped, so the other tables still load.
    std::optional<ConfigRowSequence> rows;
    ConfigRowSequence::iterator it;
    try {
        rows.emplace(JsonManager::ParseConfigRows(std::move(bytes)));
        it = rows->begin();
    } catch (const std::exception& e) {
        DataLog::Error("[ReadTextAsset]" + path + " format error: " + e.what());
        return;
    }
    for (; !(it == std::default_sentinel); ++it) {
        ConfigRow& row = *it;
        try {
            const int32_t id = row.GetInt("id");
            // A row without a string is stored as empty text, so looking it up gives "" and not
            // the error text.
            std::string text = row.Get<std::string>("string").value_or(std::string());
            // emplace keeps the first text of a repeated id, and the throw ends the table. With
            // ids 1, 2, 2, 3 the map keeps 1 and the first 2, and 3 is not read.
            if (!texts.emplace(id, std::move(text)).second)
                throw std::invalid_argument("An item with the same key has already been added. Key: " + std::to_string(id));
        } catch (const std::exception& e) {
            DataLog::Error(e.what());
            // The id is fetched again as a raw cell because GetInt itself may have failed. String
            // cells are printed without the quotes dump would add.
            const JsonValue* idCell = row["id"];
            DataLog::Error("[ReadTextAsset]" + path + " format error,id:" +
                           (idCell ? (idCell->is_string() ? idCell->get<std::string>() : idCell->dump()) : std::string()));
            return;
        }
    }
}

std::string LanguageService::GetFromFile(TextType type, int32_t id) const {
    auto t = stringsByFile_.find(static_cast<int32_t>(type));
    if (t != stringsByFile_.end()) {
        auto it = t->second.find(id);
        if (it != t->second.end()) return it->second;
        DataLog::Warning(std::string(TextTypeName(type)) + " Localization ID Not Found : " + std::to_string(id));
    } else {
        DataLog::Warning("Localization Type Not Found : " + std::string(TextTypeName(type)));
    }
    // Both kinds of miss come here, so the script side logs its call stack beside the warning.
    DataHooks::doLuaString(kTraceChunk);
    return std::string(kErrorText);
}

std::string LanguageService::GetFromFileWithParam(TextType type, int32_t id, std::span<const base::FormatArg> args) const {
    const std::string format = GetFromFile(type, id);
    // The format comes from table data, so a bad placeholder must not reach the caller as an
    // exception; a red message naming type and id is returned for display.
    try {
        return base::FormatArgs(format, args);
    } catch (const std::exception& e) {
        DataLog::LoggerError(base::Format("GetFromFileWithParam Error:{0},{1} [{2}]", TextTypeName(type), id, e.what()));
        return base::Format("<color=red>GetFromFileWithParam Error:{0},{1}</color>", TextTypeName(type), id);
    }
}
