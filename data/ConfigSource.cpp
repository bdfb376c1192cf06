/*
 * Serves table bytes through one process-wide source and implements the source that reads JSON
 * files from a folder. The free functions forward to the installed source and give none when there
 * is none. The folder source first picks a variant for the table's folder, tries the file there
 * and then falls back to the base Config tree. The pick follows the language manager's current
 * variant until SelectLanguageVariant fixes one.
 */
#include "data/ConfigSource.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <iterator>

#include "base/Files.h"
#include "data/DataLog.h"
#include "data/LanguageMgr.h"

namespace {

// The holder is built on first use, so a static initialiser can install or ask for a source in any
// order.
std::shared_ptr<ConfigSource>& Installed() {
    static std::shared_ptr<ConfigSource> source;
    return source;
}

ConfigBytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // Blocks out of the file buffer rather than a character at a time. Blocks smaller than the
    // buffer go through its refill, so its errors (reading a folder, say) stay the same.
    std::vector<uint8_t> bytes;
    char block[4096];
    // Only a zero count ends the loop. An empty file thus gives an engaged, empty vector, while a
    // file that cannot be opened gives none.
    for (std::streamsize got; (got = in.rdbuf()->sgetn(block, sizeof block)) > 0;)
        bytes.insert(bytes.end(), block, block + got);
    return bytes;
}

}  // namespace

ConfigSource* ConfigSource::Current() { return Installed().get(); }
void ConfigSource::Set(std::shared_ptr<ConfigSource> source) { Installed() = std::move(source); }

namespace {

// The bundle a table folder's files go to: "Config/a/b" → "lua_config_a_b.orbit3d".
std::string TableBundle(std::string_view tableFolder) {
    std::string name = "lua_config";
    if (!tableFolder.empty()) name += "_" + std::string(tableFolder);
    for (char& c : name) c = c == '/' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name + ".orbit3d";
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A folder holds a variant of a bundle when it has a file of its own there (hidden files aside).
bool HoldsFiles(const std::filesystem::path& folder) {
    if (!base::DirectoryExists(folder)) return false;
    for (const auto& file : base::ListFiles(folder))
        if (!file.filename().string().starts_with(".")) return true;
    return false;
}

}  // namespace

std::optional<std::string> FolderConfigSource::VariantFolder(std::string_view tableFolder) {
    std::map<std::string, std::string> folders;  // variant (lower case) → its folder
    for (const auto& dir : base::ListDirectories(root_)) {
        const std::string name = dir.filename().string();
        if (name == "Config" || !base::DirectoryExists(dir / "Config")) continue;
        // emplace keeps the folder listed first when two names differ only in case.
        if (HoldsFiles(dir / "Config" / std::string(tableFolder))) folders.emplace(Lower(name), name);
    }
    if (folders.empty()) return std::nullopt;
    std::set<std::string> variants;
    for (const auto& [variant, folder] : folders) variants.insert(variant);
    // Offered variants join the choice even without files here. When one of them is chosen, the
    // lookup at the end finds no folder and the base tables are read.
    for (const LanguageMgr::Config* offered : LanguageMgr::Instance().SupportList())
        if (offered != nullptr) variants.insert(offered->Variant);
    std::string chosen = languageVariant_.value_or(LanguageMgr::Instance().Variant());
    // The set cannot be empty here, because folders is not. With cn and en known and neither
    // current, cn is taken as the first in sorted order. insert is true only for a new entry, so
    // one source object logs each bundle and variant pair once.
    if (variants.count(chosen) == 0) {
        chosen = *variants.begin();
        const std::string bundle = TableBundle(tableFolder) + "." + chosen;
        if (reportedAmbiguous_.insert(bundle).second)
            DataLog::Error("[RemapVariantName]Ambigious asset bundle variant chosen because there was no matching active variant: " + bundle);
    }
    auto it = folders.find(chosen);
    if (it == folders.end()) return std::nullopt;
    return it->second;
}

ConfigBytes FolderConfigSource::LoadConfigBytes(std::string_view path) {
    const auto slash = path.rfind('/');
    // "client/AudioConfig" gives "client"; a name without a slash gives an empty folder, so the
    // variant's Config folder itself is checked for files.
    const std::string_view tableFolder = slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
    if (auto variant = VariantFolder(tableFolder)) {
        if (auto bytes = ReadFile(root_ + "/" + *variant + "/Config/" + std::string(path) + ".json")) return bytes;
    }
    return ReadFile(root_ + "/Config/" + std::string(path) + ".json");
}

void FolderConfigSource::SelectLanguageVariant() { languageVariant_ = LanguageMgr::Instance().Variant(); }

std::string FolderConfigSource::Location(std::string_view name) const {
    return root_ + "/Config/" + std::string(name) + ".json";
}

ConfigBytes LoadConfigBytes(std::string_view path) {
    ConfigSource* s = ConfigSource::Current();
    return s ? s->LoadConfigBytes(path) : std::nullopt;
}

ConfigBytes LoadMultiVersionConfigBytes(std::string_view name) {
    ConfigSource* s = ConfigSource::Current();
    return s ? s->LoadMultiVersionConfigBytes(name) : std::nullopt;
}

ConfigBytes LoadMultiLngConfigBytes(std::string_view name) {
    DataLog::LoggerWarning("LoadMultiLngConfigBytes:" + std::string(name));
    ConfigSource* s = ConfigSource::Current();
    return s ? s->LoadMultiLngConfigBytes(name) : std::nullopt;
}

std::string ConfigLocation(std::string_view name) {
    ConfigSource* s = ConfigSource::Current();
    return s ? s->Location(name) : "Config/" + std::string(name) + ".json (no configuration source is installed)";
}
