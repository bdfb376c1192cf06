#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Hash128.h"
#include "engine/core/Object.h"

namespace engine {

// The asset "AssetBundleManifest" of a manifest bundle: every bundle of a build with its variant,
// direct dependencies, all (transitive) dependencies and content hash. Names are full bundle names
// (a variant bundle is "<base>.<variant>").
//
// JSON: { "bundles": [ { "name": "ui.orbit3d.en", "variant": "en", "hash": "<32 hex>",
//                        "dependencies": [...], "allDependencies": [...] } ] }
// "allDependencies" may be left out; it is then worked out from the direct ones. A direct edge
// that closes a cycle is dropped when the document is read (and all dependencies worked out anew).
class AssetBundleManifest : public Object {
public:
    struct Entry {
        std::string name;
        std::string variant;
        Hash128 hash;
        std::vector<std::string> dependencies;
        std::vector<std::string> allDependencies;
    };

    explicit AssetBundleManifest(std::vector<Entry> entries);
    // Null for text that is not such a document.
    static std::shared_ptr<AssetBundleManifest> FromJson(std::string_view text);
    std::string ToJson() const;

    std::vector<std::string> GetAllAssetBundles() const;
    std::vector<std::string> GetAllAssetBundlesWithVariant() const;
    // Empty for an unknown bundle.
    std::vector<std::string> GetDirectDependencies(std::string_view bundle) const;
    std::vector<std::string> GetAllDependencies(std::string_view bundle) const;
    Hash128 GetAssetBundleHash(std::string_view bundle) const;

    const std::vector<Entry>& entries() const { return entries_; }
    // Fills allDependencies from the direct ones: depth-first, each bundle once, cycles cut.
    static void ComputeAllDependencies(std::vector<Entry>& entries);
    // Drops each direct edge that closes a dependency cycle (an error names both bundles), so no
    // walk over the dependencies runs without end. True when one was dropped.
    static bool DropCycleEdges(std::vector<Entry>& entries);

private:
    const Entry* Find(std::string_view bundle) const;
    std::vector<Entry> entries_;
};

}  // namespace engine
