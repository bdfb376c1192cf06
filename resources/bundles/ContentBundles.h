#pragma once
// The development road's bundles: every bundle that a content folder's `bundles.json` lists,
// built in memory from its folder as the bundle tool builds it, with their manifest and template
// dictionary. The loader reads them through the same bundle reader as a package's files, so
// templates, scenes and pictures come out the same on both roads.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AssetBundleManifest;
}

class ContentBundles {
public:
    // Builds the listed bundles of `content` (none when it has no `bundles.json`). A malformed
    // list or a bundle that does not build is logged as an error naming it and left out.
    static std::shared_ptr<ContentBundles> Build(const std::filesystem::path& content);

    const std::shared_ptr<engine::AssetBundleManifest>& Manifest() const { return manifest_; }
    // The archive of a bundle by its full name; null for a bundle this content does not list.
    const std::vector<std::uint8_t>* Bytes(const std::string& name) const;
    // Template name (lower case) → full bundle name: the content's "Config/client/PrefabDict.json"
    // when it has one, else every template of the listed bundles, as the bundle tool writes it.
    const std::map<std::string, std::string>& Templates() const { return templates_; }

private:
    std::map<std::string, std::vector<std::uint8_t>> bundles_;
    std::shared_ptr<engine::AssetBundleManifest> manifest_;
    std::map<std::string, std::string> templates_;
};
