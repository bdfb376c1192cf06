#include "launch/ServerListConfig.h"

#include <stdexcept>

#include "data/ConfigTable.h"
#include "data/DataLog.h"
#include "data/JsonManager.h"
#include "core/Util.h"

namespace {

std::optional<std::string> NullableText(const JsonValue& obj, const char* key, bool required) {
    auto it = obj.find(key);
    if (it == obj.end()) {
        if (required) throw std::runtime_error(std::string("The given key '") + key + "' was not present in the dictionary.");
        return std::nullopt;
    }
    if (it->is_null()) return std::nullopt;
    if (!it->is_string()) throw std::runtime_error(std::string("\"") + key + "\" is not a text");
    return it->get<std::string>();
}

const JsonValue& Required(const JsonValue& obj, const char* key) {
    auto it = obj.find(key);
    if (it == obj.end()) throw std::runtime_error(std::string("The given key '") + key + "' was not present in the dictionary.");
    return *it;
}

std::vector<std::string> Texts(const JsonValue& obj, const char* key) {
    const JsonValue& list = Required(obj, key);
    if (!list.is_array()) throw std::runtime_error(std::string("\"") + key + "\" is not an array");
    std::vector<std::string> out;
    for (const JsonValue& v : list) out.push_back(v.get<std::string>());
    return out;
}

std::string TextOf(const JsonValue& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }

}  // namespace

const std::shared_ptr<ServerListConfig>& ServerListConfig::Shared() {
    static const std::shared_ptr<ServerListConfig> instance = std::make_shared<ServerListConfig>();
    return instance;
}

bool ServerListConfig::Load(const std::string& path) {
    serverList_.reset();
    std::optional<JsonValue> doc = JsonManager::DeserializeFile<JsonValue>(path);
    try {
        serverList_ = ServerList{};
        ServerList& list = *serverList_;
        if (!doc || !doc->is_object()) throw std::runtime_error("The given key 'id' was not present in the dictionary.");
        const JsonValue& id = Required(*doc, "id");
        list.id = id.is_null() ? 0 : ConfigCellToInt(id);
        list.name = NullableText(*doc, "name", true);
        list.version_min = NullableText(*doc, "version_min", true);
        list.version_max = NullableText(*doc, "version_max", true);
        list.patch_url = NullableText(*doc, "patch_url", false);
        const JsonValue& servers = Required(*doc, "servers");
        if (!servers.is_array()) throw std::runtime_error("\"servers\" is not an array");
        for (const JsonValue& s : servers) {
            ServerList::Server server;
            server.id = Required(s, "id").get<std::int32_t>();
            if (auto name = s.find("name"); name != s.end() && !name->is_null()) server.name = TextOf(*name);
            server.state = Required(s, "state").get<std::int32_t>();
            server.urls_login = Texts(s, "urls_login");
            server.urls_game = Texts(s, "urls_game");
            list.servers.push_back(std::move(server));
        }
        return true;
    } catch (const std::exception& e) {
        DataLog::Error(e.what());
        return false;
    }
}

std::string ServerListConfig::GetPatchServerUrl() {
    return serverList_ && serverList_->patch_url ? *serverList_->patch_url : std::string();
}
std::string ServerListConfig::GetServerMinVersoin() {
    return serverList_ && serverList_->version_min ? *serverList_->version_min : std::string();
}
std::string ServerListConfig::GetServerMaxVersoin() {
    return serverList_ && serverList_->version_max ? *serverList_->version_max : std::string();
}

const ServerListConfig::ServerList::Server* ServerListConfig::GetServerConfig(std::int32_t id) const {
    if (!serverList_) return nullptr;
    for (const auto& s : serverList_->servers) {
        if (s.id == id) return &s;
    }
    return nullptr;
}

std::int32_t ServerListConfig::GetServerState(std::int32_t id) const {
    const auto* s = GetServerConfig(id);
    return s ? s->state : 0;
}

const std::vector<ServerListConfig::ServerList::Server>& ServerListConfig::GetServerList() const {
    static const std::vector<ServerList::Server> none;
    return serverList_ ? serverList_->servers : none;
}

std::optional<std::string> ServerListConfig::GetServerNameByID(std::int32_t id) const {
    const auto* s = GetServerConfig(id);
    return s ? s->name : std::optional<std::string>("Error");
}

bool ServerListConfig::IsLatestVersion(const std::string& version) {
    return AppFramework::Util::VersionCompare(version, GetServerMaxVersoin(), 3) >= 0;
}
bool ServerListConfig::InVersion(const std::string& version) {
    return AppFramework::Util::VersionCompare(version, GetServerMinVersoin(), 3) >= 0 &&
           AppFramework::Util::VersionCompare(version, GetServerMaxVersoin(), 3) <= 0;
}
bool ServerListConfig::ClientVersionNewThenServer(const std::string& version) {
    return AppFramework::Util::VersionCompare(version, GetServerMaxVersoin(), 3) > 0;
}
