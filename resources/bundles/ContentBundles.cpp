/*
 * Turns a content folder into in-memory bundle archives, one manifest over them and a map from
 * template name to bundle. The list is read first, because the manifest and the template scan work
 * only on the bundles that were built from it. A bad entry is logged and skipped, so one mistake
 * costs that entry and not the whole set. The bundles and the manifest are filled in even when a
 * ready-made template dictionary replaces the scan.
 */
#include "resources/bundles/ContentBundles.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "base/Files.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/AssetKinds.h"
#include "engine/assets/BundleBuilder.h"
#include "engine/core/Debug.h"

namespace {

namespace fs = std::filesystem;

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Only names the manifest archive while it is read; no platform folder is involved.
constexpr const char* kManifestName = "ContentManifest";

// Only logs; leaving the entry out is up to the code that calls it.
void Refuse(const std::string& why) { engine::Debug::LogError("[ContentBundles]" + why); }

// The manifest asset out of a manifest archive; the archive is closed again so its name stays free.
std::shared_ptr<engine::AssetBundleManifest> ReadManifest(std::vector<std::uint8_t> bytes) {
    auto bundle = engine::AssetBundle::LoadFromMemory(std::move(bytes));
    if (!bundle) return nullptr;
    auto manifest = bundle->LoadAsset<engine::AssetBundleManifest>("AssetBundleManifest");
    bundle->Unload(false);
    return manifest;
}

}  // namespace

std::shared_ptr<ContentBundles> ContentBundles::Build(const fs::path& content) {
    auto out = std::make_shared<ContentBundles>();
    engine::AssetKinds::EnsureBuiltins();
    std::vector<engine::BuiltBundle> built;
    std::vector<std::pair<std::string, fs::path>> folders;  // full bundle name → its folder
    const fs::path list = content / "bundles.json";
    if (base::FileExists(list)) {
        // With exceptions turned off, malformed text gives a discarded value instead of throwing,
        // and the check below catches it.
        const auto doc = nlohmann::json::parse(base::TryReadAllText(list).value_or(""), nullptr, false);
        // The order counts: value() throws on anything but an object, so is_object() has to be
        // tested before it.
        if (doc.is_discarded() || !doc.is_object() || !doc.value("bundles", nlohmann::json()).is_array()) {
            Refuse("'bundles.json' is no {\"bundles\": [...]} document");
        } else {
            for (const auto& entry : doc["bundles"]) {
                // A missing key, a value that is no string and an entry that is no object all read
                // as empty text, so a faulty entry cannot throw here.
                const auto text = [&](const char* key) {
                    return entry.is_object() && entry.contains(key) && entry[key].is_string() ? entry[key].get<std::string>()
                                                                                              : std::string();
                };
                const std::string name = text("name");
                const std::string variant = text("variant");
                const std::string folder = text("folder");
                // The name must already be lower case and is not converted: "Shop" is refused
                // although "shop" would pass this comparison.
                if (!engine::BundleBuilder::IsSafeName(name) || name != Lower(name)) {
                    Refuse("'bundles.json': malformed bundle name '" + name + "'");
                    continue;
                }
                if (!engine::BundleBuilder::IsSafeName(folder) || !base::DirectoryExists(content / folder)) {
                    Refuse("'bundles.json': bundle " + name + " names the folder '" + folder + "', which is no folder of the content");
                    continue;
                }
                std::vector<std::string> dependencies;
                if (entry.is_object() && entry.contains("dependencies") && entry["dependencies"].is_array()) {
                    for (const auto& d : entry["dependencies"]) {
                        if (d.is_string()) dependencies.push_back(d.get<std::string>());
                    }
                }
                // Name "shop" with variant "hd" becomes "shop.hd", and without a variant it stays
                // "shop", so variants of one name do not collide.
                const std::string full = variant.empty() ? name : name + "." + variant;
                // Tested before building, since the assignment below would replace the first
                // bundle's bytes.
                if (out->bundles_.count(full) != 0) {
                    Refuse("'bundles.json': the bundle " + full + " is listed twice; the first stays");
                    continue;
                }
                try {
                    built.push_back(engine::BundleBuilder::Build(content / folder, {name, variant, dependencies}));
                    // The bytes are copied because the entry in built is still needed for the
                    // manifest. If the build throws, none of the three collections gets an entry.
                    out->bundles_[built.back().name] = built.back().bytes;
                    folders.emplace_back(built.back().name, content / folder);
                } catch (const std::exception& e) {
                    Refuse(std::string("bundle ") + name + " left out: " + e.what());
                }
            }
        }
    }
    if (!built.empty()) {
        try {
            // When this fails or nothing was built, the manifest stays null while the archives
            // remain available.
            out->manifest_ = ReadManifest(engine::BundleBuilder::BuildManifest(built, kManifestName).bytes);
        } catch (const std::exception& e) {
            Refuse(std::string("no manifest of the listed bundles: ") + e.what());
        }
    }

    const fs::path dict = content / "Config/client/PrefabDict.json";
    if (base::FileExists(dict)) {
        const auto doc = nlohmann::json::parse(base::TryReadAllText(dict).value_or(""), nullptr, false);
        // A discarded document is no object either, so broken text also ends in the error below
        // and the folder scan.
        if (doc.is_object()) {
            for (const auto& [key, value] : doc.items()) {
                if (value.is_string()) out->templates_[key] = value.get<std::string>();
            }
            // The dictionary replaces the scan completely; the two are not merged, even if it is
            // empty.
            return out;
        }
        Refuse("'Config/client/PrefabDict.json' is no JSON object of texts; the listed bundles' templates are used");
    }
    for (const auto& [bundle, folder] : folders) {
        std::vector<fs::path> files = base::ListFiles(folder, true);
        // Sorting makes the winner among equal template names independent of the order in which
        // the file system lists them.
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            const std::string path = file.lexically_relative(folder).generic_string();
            if (engine::AssetKinds::KindOfPath(path) != "template") continue;
            const std::string name = Lower(engine::AssetKinds::AssetNameOfPath(path));
            // try_emplace leaves an existing entry alone: if "hero" comes from bundle "a" and then
            // from "b", it stays with "a" and the clash is logged. Bundles are visited in list
            // order.
            auto [it, fresh] = out->templates_.try_emplace(name, bundle);
            if (!fresh) Refuse("the template name " + name + " is in " + it->second + " and " + bundle + "; " + it->second + " keeps it");
        }
    }
    return out;
}

// The pointer leads into the map, so it is valid only while this object lives.
const std::vector<std::uint8_t>* ContentBundles::Bytes(const std::string& name) const {
    auto it = bundles_.find(name);
    return it == bundles_.end() ? nullptr : &it->second;
}
