#include "data/ConfigSource.h"

#include <fstream>
#include <iterator>

#include "data/DataLog.h"
#include "data/LanguageMgr.h"

namespace {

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
    for (std::streamsize got; (got = in.rdbuf()->sgetn(block, sizeof block)) > 0;)
        bytes.insert(bytes.end(), block, block + got);
    return bytes;
}

}  // namespace

ConfigSource* ConfigSource::Current() { return Installed().get(); }
void ConfigSource::Set(std::shared_ptr<ConfigSource> source) { Installed() = std::move(source); }

ConfigBytes FolderConfigSource::LoadConfigBytes(std::string_view path) {
    return ReadFile(root_ + "/Config/" + std::string(path) + ".json");
}

std::string FolderConfigSource::Location(std::string_view name) const {
    return root_ + "/Config/" + std::string(name) + ".json";
}

ConfigBytes FolderConfigSource::LoadMultiLngConfigBytes(std::string_view name) {
    if (auto bytes = ReadFile(root_ + "/" + LanguageMgr::Instance().Variant() + "/Config/" + std::string(name) + ".json"))
        return bytes;
    return LoadConfigBytes(name);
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
