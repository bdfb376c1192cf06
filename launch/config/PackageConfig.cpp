#include "launch/config/PackageConfig.h"

#include <stdexcept>

#include "core/Util.h"
#include "data/ConfigTable.h"
#include "data/DataLog.h"
#include "data/JsonManager.h"
#include "engine/app/Application.h"

namespace {

std::set<std::string> Keys(const JsonValue& element, const char* key) {
    auto it = element.find(key);
    if (it == element.end() || !it->is_array()) throw std::runtime_error(std::string("missing \"") + key + "\" array");
    std::set<std::string> keys;
    for (const JsonValue& k : *it) {
        if (!k.is_string()) throw std::runtime_error(std::string("an entry of \"") + key + "\" is not a text");
        keys.insert(k.get<std::string>());
    }
    return keys;
}

// Reads the file as an array and hands each element to `add`; false (logged) on any failure.
template <class Add>
bool ReadArray(const std::string& path, const char* what, Add add) {
    std::optional<JsonValue> list = JsonManager::DeserializeFile<JsonValue>(path);
    try {
        if (!list) throw std::runtime_error(std::string(what) + " could not be read: " + path);
        if (!list->is_array()) throw std::runtime_error(std::string(what) + " is not an array");
        for (const JsonValue& element : *list) {
            if (!element.is_object()) throw std::runtime_error(std::string(what) + ": an element is not an object");
            add(element);
        }
        return true;
    } catch (const std::exception& e) {
        DataLog::Exception(e.what());
        return false;
    }
}

template <class G>
const G* FindByKeys(const std::optional<std::vector<G>>& groups, const std::string& identifier) {
    if (!groups) return nullptr;
    for (const std::string& key : PackageKeys(identifier)) {
        for (const G& g : *groups) {
            if (g.HasPackage(key)) return &g;
        }
    }
    return nullptr;
}

}  // namespace

std::vector<std::string> PackageKeys(const std::string& identifier) {
    return {identifier + "@" + AppFramework::Util::GetVersionCodeOrBuildNumber(), identifier};
}

bool PackageConfig::Load(const std::string& path) {
    groups.emplace();
    return ReadArray(path, "package configuration", [this](const JsonValue& element) {
        Group g;
        auto id = element.find("id");
        if (id == element.end() || id->is_null()) throw std::runtime_error("a group without \"id\"");
        g.id = ConfigCellToInt(*id);
        if (auto name = element.find("name"); name != element.end() && !name->is_null()) {
            if (!name->is_string()) throw std::runtime_error("a group \"name\" is not a text");
            g.name = name->get<std::string>();
        }
        g.packages = Keys(element, "packages");
        groups->push_back(std::move(g));
    });
}

const PackageConfig::Group* PackageConfig::FindPackage(const std::string& identifier) const {
    return FindByKeys(groups, identifier);
}

bool EnhancedPackageConfig::Load(const std::string& path) {
    groups.emplace();
    return ReadArray(path, "package_config", [this](const JsonValue& element) {
        auto surl = element.find("surl");
        if (surl == element.end()) return;
        ProductUrlGroup g;
        g.productUrl = surl->is_string() ? surl->get<std::string>() : (surl->is_null() ? std::string() : surl->dump());
        g.packages = Keys(element, "ids");
        groups->push_back(std::move(g));
    });
}

const EnhancedPackageConfig::ProductUrlGroup* EnhancedPackageConfig::FindProductPackage() const {
    return FindByKeys(groups, engine::Application::identifier());
}
