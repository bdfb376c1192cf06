/*
 * Turns a resource path into files under the package's Resources folder, loads them through
 * AssetKinds and keeps the resulting objects in a cache keyed by file. Load and LoadAll both take
 * their file list from FilesAt and pass each file to LoadFile, which answers from the cache or
 * reads the disk, then filter the objects by type. Assets that name other assets come back into
 * Resources::Load while their own file is still loading. The deferred calls schedule the same work
 * for later. Provider, cache and the list of files in progress live in one shared state, which
 * this code guards with no lock.
 */
#include "engine/assets/Resources.h"

#include <algorithm>
#include <map>

#include "base/Files.h"
#include "engine/assets/AssetKinds.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

struct ResourceState {
    std::function<fs::path()> provider;
    // A file can yield several objects, such as the sprite and the texture of one png, so an entry
    // holds and drops them together. Map nodes stay put on insertion, so the reference LoadFile
    // returns survives nested loads, but not the erasing of its entry.
    std::map<fs::path, std::vector<std::shared_ptr<Object>>> cache;  // by file
    // Files whose load has begun and not ended, outermost first. LoadFile looks here to stop two
    // assets that name each other from recursing without end.
    std::vector<fs::path> loading;
};

ResourceState& State() {
    // Allocated once and never deleted, so destructors of other statics can still use it while the
    // program exits.
    static auto* state = new ResourceState();
    return *state;
}

// Purely textual, without touching the disk; generic_string gives '/' on every platform, so the
// asset's path reads the same everywhere.
std::string Relative(const fs::path& file, const fs::path& root) { return file.lexically_relative(root).generic_string(); }

// Gives the objects of one file, or the shared empty list when the file is of no loadable kind,
// cannot be read, yields nothing or is already being loaded. Callers can therefore loop over the
// result without a check.
const std::vector<std::shared_ptr<Object>>& LoadFile(const fs::path& file) {
    static const std::vector<std::shared_ptr<Object>> none;
    ResourceState& s = State();
    if (auto it = s.cache.find(file); it != s.cache.end()) return it->second;
    // If A names B and B names A, the inner request for A finds A in this list and gets nothing,
    // so B finishes loading and then A does.
    if (std::find(s.loading.begin(), s.loading.end(), file) != s.loading.end()) return none;
    const std::string kind = AssetKinds::KindOfPath(file.filename().string());
    // Scene files are not assets here; they are left out before any bytes are read.
    if (kind.empty() || kind == "scene") return none;
    std::vector<std::uint8_t> bytes;
    try {
        bytes = base::ReadAllBytes(file);
    } catch (const base::IoError& e) {
        Debug::LogError(e.what());
        return none;
    }
    const fs::path root = Resources::resourcesFolder();
    AssetSource source{AssetKinds::AssetNameOfPath(file.filename().string()), Relative(file, root), kind,
                       std::move(bytes), nlohmann::json::object(),
                       [](std::string_view name, const AssetType* type) { return Resources::Load(name, type); }};
    // Must come before AssetKinds::Load, since the loader callback in source may ask for this same
    // file again.
    s.loading.push_back(file);
    auto objects = AssetKinds::Load(source);
    std::erase(s.loading, file);
    if (objects.empty()) return none;  // not cached: a fixed file loads next time
    return s.cache[file] = std::move(objects);
}

// Files whose name, less the extension that gives their kind, is the path's last segment.
std::vector<fs::path> FilesAt(std::string_view path, bool withFolder) {
    std::vector<fs::path> out;
    // No package means no candidates, even for files that are still in the cache.
    const fs::path root = Resources::resourcesFolder();
    if (root.empty()) return out;
    std::string p(path);
    while (!p.empty() && p.back() == '/') p.pop_back();
    // An empty path, or one made only of slashes, means the whole Resources folder; that suits
    // LoadAll, while Load gets no files for it.
    if (p.empty()) {
        if (withFolder && base::DirectoryExists(root)) out = base::ListFiles(root, true);
        return out;
    }
    const auto joined = base::SafeJoin(root, p);
    if (!joined) {
        Debug::LogError(base::Format("Resources: refused path '{0}'", path));
        return out;
    }
    const fs::path folder = joined->parent_path();
    // For "UI/Icons/coin" the folder is UI/Icons and the stem is coin, so coin.png and coin.txt
    // both match.
    const std::string stem = joined->filename().string();
    if (base::DirectoryExists(folder)) {
        for (const auto& f : base::ListFiles(folder)) {
            if (AssetKinds::AssetNameOfPath(f.filename().string()) == stem) out.push_back(f);
        }
    }
    // A path can name files and a folder at once: the files beside the folder come first, then the
    // folder's content.
    if (withFolder && base::DirectoryExists(*joined)) {
        for (const auto& f : base::ListFiles(*joined, true)) out.push_back(f);
    }
    return out;
}

bool IsSceneObject(const Object* obj) {
    return dynamic_cast<const GameObject*>(obj) != nullptr || dynamic_cast<const Component*>(obj) != nullptr;
}

}  // namespace

std::shared_ptr<Object> ResourceRequest::asset() {
    // Runs the load now if its frame has not come yet, so the result is null only when nothing
    // matched.
    ForceComplete();
    return asset_;
}

void Resources::SetPackagePathProvider(std::function<fs::path()> provider) { State().provider = std::move(provider); }

fs::path Resources::resourcesFolder() {
    const auto& provider = State().provider;
    if (!provider) return {};
    const fs::path package = provider();
    // Joining an empty package path would give the relative path "Resources", which would be
    // looked up in the working directory.
    return package.empty() ? fs::path() : package / "Resources";
}

std::shared_ptr<Object> Resources::Load(std::string_view path, const AssetType* type) {
    for (const auto& file : FilesAt(path, false)) {
        for (const auto& o : LoadFile(file)) {
            if (AssetType::Matches(type, o.get())) return o;
        }
    }
    return nullptr;
}

std::vector<std::shared_ptr<Object>> Resources::LoadAll(std::string_view path, const AssetType* type) {
    std::vector<std::shared_ptr<Object>> out;
    for (const auto& file : FilesAt(path, true)) {
        for (const auto& o : LoadFile(file)) {
            if (AssetType::Matches(type, o.get())) out.push_back(o);
        }
    }
    return out;
}

std::shared_ptr<ResourceRequest> Resources::LoadAsync(std::string_view path, const AssetType* type) {
    auto request = std::make_shared<ResourceRequest>();
    // The path is copied because the caller's view may be gone when the work runs. The type is
    // kept as a pointer and has to exist until then.
    DeferredOperation::Schedule(request, [r = request.get(), p = std::string(path), type] { r->asset_ = Load(p, type); });
    return request;
}

std::shared_ptr<AsyncOperation> Resources::UnloadUnusedAssets() {
    auto op = std::make_shared<DeferredOperation>();
    DeferredOperation::Schedule(op, [] {
        auto& cache = State().cache;
        for (bool changed = true; changed;) {
            // One release can free what another asset was holding, so both steps repeat until a
            // full pass drops nothing. The erase stands left of the || so that it runs even when
            // ReleaseUnused has already set changed.
            changed = AssetStore::ReleaseUnused() > 0;
            // A file goes as soon as one of its assets is unused: what else of it is still held lives
            // on with its holders, and a later load reads the file again. (The objects of one file
            // hold each other, a sprite its texture, so "all unused" would never be seen.)
            changed = std::erase_if(cache, [](const auto& entry) {
                          return std::any_of(entry.second.begin(), entry.second.end(), AssetStore::IsUnused);
                      }) > 0 || changed;
        }
    });
    return op;
}

void Resources::UnloadAsset(Object* asset) {
    if (asset == nullptr) return;
    // A loaded prefab is a GameObject too, so this also turns away templates that came from this
    // cache.
    if (IsSceneObject(asset)) {
        Debug::LogError("UnloadAsset can only be used on assets, not on scene objects or object templates", asset);
        return;
    }
    for (auto it = State().cache.begin(); it != State().cache.end(); ++it) {
        auto& objects = it->second;
        if (std::any_of(objects.begin(), objects.end(), [&](const auto& o) { return o.get() == asset; })) {
            // The whole entry goes, so unloading a sprite also drops the texture of the same png,
            // and the next load of either reads the file again. The erased iterator may not be
            // advanced, hence the break.
            State().cache.erase(it);
            break;
        }
    }
    AssetStore::Forget(asset);
}

}  // namespace engine
