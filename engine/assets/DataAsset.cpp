/*
 * Keeps a locked table from class name to maker and builds records from JSON through it. The
 * loader parses the file, asks Make for a record holding its defaults, then lets ReadFields
 * overwrite them. A class has to be registered before a file naming it is loaded, or that load
 * logs an error and gives an empty list.
 */
#include "engine/assets/DataAsset.h"

#include <map>
#include <mutex>

#include "base/Format.h"
#include "engine/assets/AssetKinds.h"
#include "engine/assets/AssetType.h"
#include "engine/core/Debug.h"

namespace engine {

namespace {

struct Makers {
    std::mutex mutex;
    std::map<std::string, DataAsset::Maker, std::less<>> byClass;
};

Makers& AllMakers() {
    // Created on first use and never destroyed, so registration works during static initialisation
    // and late calls at exit still find the table.
    static Makers* makers = new Makers();
    return *makers;
}

}  // namespace

void DataAsset::RegisterClass(std::string className, Maker maker) {
    Makers& m = AllMakers();
    std::lock_guard lock(m.mutex);
    // Registering a name again replaces the earlier maker.
    m.byClass[std::move(className)] = std::move(maker);
}

std::shared_ptr<DataAsset> DataAsset::Make(std::string_view className, std::string name) {
    Maker maker;
    {
        Makers& m = AllMakers();
        std::lock_guard lock(m.mutex);
        auto it = m.byClass.find(className);
        if (it == m.byClass.end()) return nullptr;
        maker = it->second;
    }
    // Runs on a copy after the lock is released, so a maker may itself call Make or RegisterClass
    // without deadlock.
    return maker(std::move(name));
}

// The "data" kind's loader, registered with the built-in kinds.
std::vector<std::shared_ptr<Object>> LoadDataAsset(const AssetSource& s) {
    AssetType::Of<DataAsset>();
    // The final false turns parse exceptions off; malformed text comes back as a discarded value
    // instead.
    const auto doc = nlohmann::json::parse(s.bytes.begin(), s.bytes.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("class") || !doc["class"].is_string()) {
        Debug::LogError(base::Format("Data asset '{0}' is not an object naming its class", s.path));
        return {};
    }
    const std::string className = doc["class"].get<std::string>();
    auto asset = DataAsset::Make(className, s.name);
    if (!asset) {
        Debug::LogError(base::Format("Data asset '{0}': no class '{1}'", s.path, className));
        return {};
    }
    const auto fields = doc.value("fields", nlohmann::json::object());
    try {
        asset->ReadFields(fields);
    } catch (const std::exception& e) {
        Debug::LogError(base::Format("Data asset '{0}' has a field of the wrong kind: {1}", s.path, e.what()));
        return {};
    }
    return {asset};
}

}  // namespace engine
