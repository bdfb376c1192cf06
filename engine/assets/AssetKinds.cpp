/*
 * Maps file extensions to asset kinds and kinds to loader functions, in one process-wide table
 * that gets its built-in entries on first use. A path is matched against the extension list to
 * give a kind name; Load then hands the source to that kind's loader and returns the objects it
 * made. Every public call reaches the table through one helper that runs the built-in setup first.
 */
#include "engine/assets/AssetKinds.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/AssetNames.h"
#include "engine/assets/AssetType.h"
#include "engine/assets/ObjectTemplates.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

using namespace asset_names;

// Defined beside the layers they need; referenced here so the static library keeps them.
void RegisterRenderAssetKinds();
void RegisterMediaAssetKinds();
std::vector<std::shared_ptr<Object>> LoadDataAsset(const AssetSource& s);

namespace {

struct KindTable {
    // Recursive because the built-in setup runs with it held, and a registration function called
    // from there may call Register, which locks it again on the same thread.
    std::recursive_mutex mutex;
    std::map<std::string, AssetLoader, std::less<>> loaders;
    std::vector<std::pair<std::string, std::string>> extensions;  // extension, kind
    bool builtins = false;
};

// An extension belongs to one kind: an earlier entry for the same text is removed, so the last
// registration wins.
void AddExtension(KindTable& t, std::string ext, const std::string& kind) {
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    std::erase_if(t.extensions, [&](const auto& e) { return e.first == ext; });
    t.extensions.emplace_back(std::move(ext), kind);
    // Longest first, so ".prefab.json" is tried before ".json".
    std::stable_sort(t.extensions.begin(), t.extensions.end(),
                     [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
}

std::vector<std::shared_ptr<Object>> LoadText(const AssetSource& s) { return {TextAsset::Create(s.name, s.bytes)}; }

std::vector<std::shared_ptr<Object>> LoadTemplate(const AssetSource& s) {
    const auto doc = nlohmann::json::parse(s.bytes.begin(), s.bytes.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Debug::LogError(base::Format("Template '{0}' is not a JSON object", s.path));
        return {};
    }
    auto go = ObjectTemplates::Create(doc, s.name, s.resolve);
    if (!go) return {};
    return {go};
}

std::vector<std::shared_ptr<Object>> LoadManifest(const AssetSource& s) {
    auto manifest = AssetBundleManifest::FromJson(std::string(s.bytes.begin(), s.bytes.end()));
    if (!manifest) {
        Debug::LogError(base::Format("Manifest '{0}' cannot be read", s.path));
        return {};
    }
    manifest->SetName(s.name);
    return {manifest};
}

KindTable& Table() {
    static KindTable* table = new KindTable();
    KindTable& t = *table;
    std::lock_guard lock(t.mutex);
    if (!t.builtins) {
        // Set before the registrations below, because a nested Register call comes back through
        // this function and would otherwise start the setup again without end.
        t.builtins = true;
        AssetType::Of<TextAsset>();
        AssetType::Of<GameObject>();
        AssetType::Of<AssetBundleManifest>();
        t.loaders["text"] = LoadText;
        for (const char* ext : {".txt", ".json", ".bytes", ".lua", ".xml", ".csv"}) AddExtension(t, ext, "text");
        t.loaders["template"] = LoadTemplate;
        AddExtension(t, ".prefab.json", "template");
        t.loaders["manifest"] = LoadManifest;
        AddExtension(t, ".manifest.json", "manifest");
        AddExtension(t, ".scene.json", "scene");
        t.loaders["data"] = LoadDataAsset;
        AddExtension(t, ".asset.json", "data");
        RegisterRenderAssetKinds();
        RegisterMediaAssetKinds();
    }
    return t;
}

}  // namespace

void AssetKinds::Register(std::string kind, AssetLoader loader, std::vector<std::string> extensions) {
    KindTable& t = Table();
    std::lock_guard lock(t.mutex);
    // Extensions go first because the next statement moves kind away.
    for (auto& ext : extensions) AddExtension(t, std::move(ext), kind);
    t.loaders[std::move(kind)] = std::move(loader);
}

// The pointer stays valid after the lock is released: map nodes do not move when other kinds are
// added, and nothing here erases one. Registering the same kind again replaces the loader behind
// it.
const AssetLoader* AssetKinds::Find(std::string_view kind) {
    KindTable& t = Table();
    std::lock_guard lock(t.mutex);
    auto it = t.loaders.find(kind);
    return it == t.loaders.end() ? nullptr : &it->second;
}

std::string AssetKinds::KindOfPath(std::string_view path) {
    KindTable& t = Table();
    std::lock_guard lock(t.mutex);
    const std::string name = Lower(FileName(path));
    for (const auto& [ext, kind] : t.extensions) {
        // The name must be longer than the extension. A file called just ".prefab.json" skips that
        // entry and can match only a shorter one such as ".json".
        if (name.size() > ext.size() && name.ends_with(ext)) return kind;
    }
    return {};
}

std::string AssetKinds::AssetNameOfPath(std::string_view path) {
    KindTable& t = Table();
    std::lock_guard lock(t.mutex);
    const std::string_view file = FileName(path);
    const std::string name = Lower(file);
    for (const auto& [ext, kind] : t.extensions) {
        // Lower-casing keeps the length, so the cut also fits the original spelling:
        // "Hero.Prefab.JSON" has 16 characters, the extension 12, and "Hero" remains.
        if (name.size() > ext.size() && name.ends_with(ext)) return std::string(file.substr(0, file.size() - ext.size()));
    }
    // With no registered extension only the last part is cut; a name whose only dot comes first,
    // like ".hidden", stays whole.
    const auto dot = file.find_last_of('.');
    return std::string(dot == std::string_view::npos || dot == 0 ? file : file.substr(0, dot));
}

void AssetKinds::EnsureBuiltins() { Table(); }

std::vector<std::shared_ptr<Object>> AssetKinds::Load(const AssetSource& source) {
    const AssetLoader* loader = Find(source.kind);
    if (loader == nullptr) {
        Debug::LogError(base::Format("No loader for asset kind '{0}' ('{1}')", source.kind, source.path));
        return {};
    }
    std::vector<std::shared_ptr<Object>> out;
    Runtime::Guard(nullptr, [&] { out = (*loader)(source); });
    std::erase(out, nullptr);
    return out;
}

}  // namespace engine
