/*
 * Turns a JSON manifest into a list of entries, answers lookups on it by bundle name, and writes
 * it back as JSON. Reading runs in a fixed order: parse, drop the edges that close cycles, then
 * work out transitive dependencies, because a dropped edge makes any list given in the document
 * stale. Lookups scan the entries in document order, and an unknown name yields an empty list or a
 * default hash rather than an error.
 */
#include "engine/assets/AssetBundleManifest.h"

#include <functional>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "base/Format.h"
#include "engine/core/Debug.h"

namespace engine {

AssetBundleManifest::AssetBundleManifest(std::vector<Entry> entries) : Object("AssetBundleManifest"), entries_(std::move(entries)) {}

std::shared_ptr<AssetBundleManifest> AssetBundleManifest::FromJson(std::string_view text) {
    // With exceptions off, malformed text comes back as a discarded value. Wrong types inside an
    // entry still throw, which is what the try block below is for.
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("bundles") || !doc["bundles"].is_array()) return nullptr;
    std::vector<Entry> entries;
    bool needAll = false;
    try {
        for (const auto& b : doc["bundles"]) {
            Entry e;
            // The name is the one required field: at() throws when it is absent, and that rejects
            // the whole document, not just this entry.
            e.name = b.at("name").get<std::string>();
            e.variant = b.value("variant", std::string());
            e.hash = Hash128::Parse(b.value("hash", std::string()));
            e.dependencies = b.value("dependencies", std::vector<std::string>{});
            if (b.contains("allDependencies")) {
                e.allDependencies = b["allDependencies"].get<std::vector<std::string>>();
            } else {
                // One entry without the list is enough to have the lists of all entries worked out
                // anew, including those the document gave.
                needAll = true;
            }
            entries.push_back(std::move(e));
        }
    } catch (const nlohmann::json::exception&) {
        return nullptr;
    }
    // DropCycleEdges must stay on the left of the ||: with needAll first, short-circuiting would
    // skip it and leave the cycles in.
    if (DropCycleEdges(entries) || needAll) ComputeAllDependencies(entries);
    return Object::Create<AssetBundleManifest>(std::move(entries));
}

std::string AssetBundleManifest::ToJson() const {
    nlohmann::json bundles = nlohmann::json::array();
    for (const auto& e : entries_) {
        bundles.push_back({{"name", e.name},
                           {"variant", e.variant},
                           {"hash", e.hash.ToString()},
                           {"dependencies", e.dependencies},
                           {"allDependencies", e.allDependencies}});
    }
    return nlohmann::json{{"bundles", bundles}}.dump(2);
}

void AssetBundleManifest::ComputeAllDependencies(std::vector<Entry>& entries) {
    auto find = [&](const std::string& name) -> const Entry* {
        for (const auto& e : entries) {
            if (e.name == name) return &e;
        }
        return nullptr;
    };
    for (auto& e : entries) {
        std::vector<std::string> all;
        // Starting with the bundle's own name keeps it out of its own list, even when a cycle
        // leads back to it.
        std::set<std::string> seen{e.name};
        std::function<void(const std::vector<std::string>&)> visit = [&](const std::vector<std::string>& deps) {
            for (const auto& d : deps) {
                if (!seen.insert(d).second) continue;
                // A name with no entry is still listed; it just has nothing further to visit.
                all.push_back(d);
                if (const Entry* de = find(d)) visit(de->dependencies);
            }
        };
        visit(e.dependencies);
        e.allDependencies = std::move(all);
    }
}

bool AssetBundleManifest::DropCycleEdges(std::vector<Entry>& entries) {
    // Depth first in manifest order; an edge to a bundle still on the walk's path closes a cycle.
    std::map<std::string, std::size_t> index;
    // With duplicate names emplace keeps the first index, so edges resolve to the first such
    // entry.
    for (std::size_t i = 0; i < entries.size(); ++i) index.emplace(entries[i].name, i);
    enum class Mark { None, OnPath, Done };
    std::vector<Mark> marks(entries.size(), Mark::None);
    bool dropped = false;
    std::function<void(std::size_t)> visit = [&](std::size_t i) {
        marks[i] = Mark::OnPath;
        auto& deps = entries[i].dependencies;
        for (auto it = deps.begin(); it != deps.end();) {
            auto found = index.find(*it);
            // Only OnPath counts as a cycle. A target marked Done is merely shared: in a->b, a->c,
            // b->d, c->d both edges to d stay.
            if (found != index.end() && marks[found->second] == Mark::OnPath) {
                Debug::LogError(base::Format("[AssetBundleManifest]dependency cycle: the edge '{0}' -> '{1}' is dropped",
                                             entries[i].name, *it));
                it = deps.erase(it);
                dropped = true;
                continue;
            }
            // The recursion never enters an entry that is on the path, so no deeper call erases
            // from this list and the iterator stays valid.
            if (found != index.end() && marks[found->second] == Mark::None) visit(found->second);
            ++it;
        }
        marks[i] = Mark::Done;
    };
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (marks[i] == Mark::None) visit(i);
    }
    return dropped;
}

const AssetBundleManifest::Entry* AssetBundleManifest::Find(std::string_view bundle) const {
    for (const auto& e : entries_) {
        if (e.name == bundle) return &e;
    }
    return nullptr;
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const {
    std::vector<std::string> out;
    for (const auto& e : entries_) out.push_back(e.name);
    return out;
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundlesWithVariant() const {
    std::vector<std::string> out;
    for (const auto& e : entries_) {
        if (!e.variant.empty()) out.push_back(e.name);
    }
    return out;
}

std::vector<std::string> AssetBundleManifest::GetDirectDependencies(std::string_view bundle) const {
    const Entry* e = Find(bundle);
    return e ? e->dependencies : std::vector<std::string>{};
}

std::vector<std::string> AssetBundleManifest::GetAllDependencies(std::string_view bundle) const {
    const Entry* e = Find(bundle);
    return e ? e->allDependencies : std::vector<std::string>{};
}

Hash128 AssetBundleManifest::GetAssetBundleHash(std::string_view bundle) const {
    const Entry* e = Find(bundle);
    return e ? e->hash : Hash128{};
}

}  // namespace engine
