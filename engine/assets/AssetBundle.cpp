#include "engine/assets/AssetBundle.h"

#include <algorithm>
#include <fstream>

#include "engine/assets/AssetKinds.h"
#include "engine/assets/AssetNames.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/BundleArchive.h"
#include "engine/assets/SceneLoading.h"
#include "engine/core/Debug.h"

namespace engine {

namespace {

using namespace asset_names;

std::vector<std::shared_ptr<AssetBundle>>& Loaded() {
    static auto* loaded = new std::vector<std::shared_ptr<AssetBundle>>();
    return *loaded;
}

std::optional<std::vector<std::uint8_t>> ReadFile(const std::filesystem::path& path, std::uint64_t offset) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    in.seekg(static_cast<std::streamoff>(offset));
    if (!in) return std::nullopt;
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A bundle that did not open: logged, or handed to the caller that asked to judge it.
std::nullptr_t Refuse(std::string line, std::string* failure) {
    if (failure != nullptr) *failure = std::move(line);
    else Debug::LogError(line);
    return nullptr;
}

}  // namespace

// ---- requests

std::shared_ptr<AssetBundle> AssetBundleCreateRequest::assetBundle() {
    ForceComplete();
    return bundle_;
}

const std::string& AssetBundleCreateRequest::failure() {
    ForceComplete();
    return failure_;
}

std::shared_ptr<Object> AssetBundleRequest::asset() {
    ForceComplete();
    return assets_.empty() ? nullptr : assets_.front();
}

const std::vector<std::shared_ptr<Object>>& AssetBundleRequest::allAssets() {
    ForceComplete();
    return assets_;
}

// ---- loading bundles

AssetBundle::AssetBundle(Token, std::unique_ptr<BundleArchive> archive, std::string baseName, std::string variant,
                         std::vector<std::string> dependencies, std::vector<Entry> entries)
    : Object(variant.empty() ? baseName : baseName + "." + variant),
      archive_(std::move(archive)),
      baseName_(std::move(baseName)),
      variant_(std::move(variant)),
      dependencies_(std::move(dependencies)),
      entries_(std::move(entries)) {
    streamedScenes_ = !entries_.empty() &&
                      std::all_of(entries_.begin(), entries_.end(), [](const Entry& e) { return e.kind == "scene"; });
}

AssetBundle::~AssetBundle() = default;

std::shared_ptr<AssetBundle> AssetBundle::Open(std::vector<std::uint8_t> bytes, const std::string& source, std::string* failure) {
    std::string why;
    auto archive = BundleArchive::Open(std::move(bytes), why);
    if (!archive) return Refuse(base::Format("Unable to read AssetBundle '{0}': {1}", source, why), failure);
    std::string damage;
    const auto manifest = archive->Read("bundle.json", &damage);
    nlohmann::json doc = manifest ? nlohmann::json::parse(manifest->begin(), manifest->end(), nullptr, false)
                                  : nlohmann::json();
    std::string baseName;
    std::string variant;
    std::vector<std::string> dependencies;
    std::vector<Entry> entries;
    try {
        if (!damage.empty()) throw std::runtime_error("damaged file 'bundle.json': " + damage);
        if (!doc.is_object()) throw std::runtime_error("no readable bundle.json");
        baseName = doc.at("name").get<std::string>();
        variant = doc.value("variant", std::string());
        dependencies = doc.value("dependencies", std::vector<std::string>{});
        for (const auto& a : doc.value("assets", nlohmann::json::array())) {
            Entry e;
            e.path = a.at("path").get<std::string>();
            e.kind = a.value("kind", AssetKinds::KindOfPath(e.path));
            e.name = a.value("name", AssetKinds::AssetNameOfPath(e.path));
            e.options = a.value("options", nlohmann::json::object());
            entries.push_back(std::move(e));
        }
        if (baseName.empty()) throw std::runtime_error("the bundle has no name");
        // A listed file that is not in the archive makes the bundle unreadable now, not when that
        // asset is first asked for.
        for (const auto& e : entries) {
            if (!archive->Contains(e.path)) throw std::runtime_error("missing file '" + e.path + "'");
        }
    } catch (const std::exception& e) {
        return Refuse(base::Format("Unable to read AssetBundle '{0}': {1}", source, e.what()), failure);
    }
    auto bundle = std::make_shared<AssetBundle>(Token{}, std::move(archive), std::move(baseName), std::move(variant),
                                                std::move(dependencies), std::move(entries));
    for (const auto& other : Loaded()) {
        if (other->name() == bundle->name()) {
            return Refuse(base::Format("The AssetBundle '{0}' can't be loaded because another AssetBundle with the same name "
                                       "'{1}' is already loaded.",
                                       source, bundle->name()),
                          failure);
        }
        // One variant of a base name at a time: two would answer the same asset names.
        if (other->baseName() == bundle->baseName()) {
            return Refuse(base::Format("The AssetBundle '{0}' can't be loaded because the variant '{1}' of '{2}' is already loaded.",
                                       source, other->name(), bundle->baseName()),
                          failure);
        }
    }
    Loaded().push_back(bundle);
    if (bundle->isStreamedSceneAssetBundle()) SceneLoading::EnsureSceneSource();
    return bundle;
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::filesystem::path& path, std::uint32_t, std::uint64_t offset,
                                                       std::string* failure) {
    auto bytes = ReadFile(path, offset);
    if (!bytes) return Refuse(base::Format("Unable to open AssetBundle file '{0}'", path.string()), failure);
    return Open(std::move(*bytes), path.string(), failure);
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(const std::filesystem::path& path, std::uint32_t crc,
                                                                         std::uint64_t offset, bool keepFailure) {
    auto request = std::make_shared<AssetBundleCreateRequest>();
    DeferredOperation::Schedule(request, [r = request.get(), path, crc, offset, keepFailure] {
        r->bundle_ = LoadFromFile(path, crc, offset, keepFailure ? &r->failure_ : nullptr);
    });
    return request;
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::vector<std::uint8_t> bytes, std::uint32_t, std::string* failure) {
    return Open(std::move(bytes), "<memory>", failure);
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromMemoryAsync(std::vector<std::uint8_t> bytes, std::uint32_t crc,
                                                                           bool keepFailure) {
    auto request = std::make_shared<AssetBundleCreateRequest>();
    auto shared = std::make_shared<std::vector<std::uint8_t>>(std::move(bytes));
    DeferredOperation::Schedule(request, [r = request.get(), shared, crc, keepFailure] {
        r->bundle_ = LoadFromMemory(std::move(*shared), crc, keepFailure ? &r->failure_ : nullptr);
    });
    return request;
}

std::vector<std::shared_ptr<AssetBundle>> AssetBundle::GetAllLoadedAssetBundles() { return Loaded(); }

void AssetBundle::UnloadAllAssetBundles(bool unloadAllObjects) {
    const auto bundles = Loaded();
    for (const auto& b : bundles) b->Unload(unloadAllObjects);
}

std::shared_ptr<AssetBundle> AssetBundle::FindSceneBundle(std::string_view sceneNameOrPath) {
    for (const auto& b : Loaded()) {
        if (b->FindScene(sceneNameOrPath)) return b;
    }
    return nullptr;
}

base::Event<const std::string&>& AssetBundle::damageFound() {
    static auto* event = new base::Event<const std::string&>();
    return *event;
}

std::optional<std::vector<std::uint8_t>> AssetBundle::ReadEntry(const std::string& path) const {
    std::string why;
    auto bytes = archive_->Read(path, &why);
    if (bytes || why.empty()) return bytes;
    // A warning: whoever holds the bundle hears of it (damageFound) and tells whether it heals.
    Debug::LogWarning(base::Format("AssetBundle '{0}': damaged file '{1}': {2}", name(), path, why));
    if (!damaged()) {
        damage_ = path + ": " + why;
        damageFound().Raise(name());
    }
    return std::nullopt;
}

// ---- contents

std::vector<std::size_t> AssetBundle::Match(std::string_view name) const {
    std::vector<std::size_t> out;
    if (name.empty()) return out;
    const std::string wanted = Lower(name);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        if (e.kind == "scene") continue;
        if (Lower(e.path) == wanted || Lower(FileName(e.path)) == wanted || Lower(e.name) == wanted) out.push_back(i);
    }
    return out;
}

bool AssetBundle::Contains(std::string_view name) const { return loaded() && !Match(name).empty(); }

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> out;
    for (const auto& e : entries_) {
        if (e.kind != "scene") out.push_back(Lower(e.path));
    }
    return out;
}

std::vector<std::string> AssetBundle::GetAllScenePaths() const {
    std::vector<std::string> out;
    for (const auto& e : entries_) {
        if (e.kind == "scene") out.push_back(e.path);
    }
    return out;
}

bool AssetBundle::RefuseSceneBundle() const {
    if (!loaded()) {
        Debug::LogError(base::Format("AssetBundle '{0}' has been unloaded", name()));
        return true;
    }
    if (streamedScenes_) {
        Debug::LogError(base::Format("AssetBundle '{0}' holds scenes: load them with the SceneManager, not as assets", name()));
        return true;
    }
    return false;
}

std::shared_ptr<Object> AssetBundle::Resolve(std::string_view name, const AssetType* type) {
    if (!Match(name).empty()) {
        if (auto found = LoadAsset(name, type)) return found;
    }
    // References into dependencies (or any other loaded bundle) come next.
    for (const auto& b : Loaded()) {
        if (b.get() != this && !b->streamedScenes_ && b->Contains(name)) {
            if (auto found = b->LoadAsset(name, type)) return found;
        }
    }
    return nullptr;
}

const std::vector<std::shared_ptr<Object>>& AssetBundle::LoadEntry(std::size_t index) {
    static const std::vector<std::shared_ptr<Object>> none;
    if (auto it = loaded_.find(index); it != loaded_.end()) return it->second;
    if (std::find(loading_.begin(), loading_.end(), index) != loading_.end()) return none;
    const Entry& e = entries_[index];
    auto bytes = ReadEntry(e.path);
    if (!bytes) {
        if (!damaged()) Debug::LogError(base::Format("AssetBundle '{0}': missing file '{1}'", name(), e.path));
        return loaded_[index];
    }
    AssetSource source{e.name, e.path, e.kind, std::move(*bytes), e.options, nullptr};
    std::weak_ptr<Object> weak = weak_from_this();
    source.resolve = [this, weak](std::string_view n, const AssetType* t) -> std::shared_ptr<Object> {
        return weak.expired() || !loaded() ? nullptr : Resolve(n, t);
    };
    loading_.push_back(index);
    auto objects = AssetKinds::Load(source);
    std::erase(loading_, index);
    for (const auto& o : objects) {
        if (o->name().empty()) o->SetName(e.name);
    }
    return loaded_[index] = std::move(objects);
}

std::vector<std::shared_ptr<Object>> AssetBundle::LoadAssetWithSubAssets(std::string_view name, const AssetType* type) {
    std::vector<std::shared_ptr<Object>> out;
    if (RefuseSceneBundle()) return out;
    for (std::size_t index : Match(name)) {
        for (const auto& o : LoadEntry(index)) {
            if (AssetType::Matches(type, o.get())) out.push_back(o);
        }
    }
    return out;
}

std::shared_ptr<Object> AssetBundle::LoadAsset(std::string_view name, const AssetType* type) {
    if (RefuseSceneBundle()) return nullptr;
    for (std::size_t index : Match(name)) {
        for (const auto& o : LoadEntry(index)) {
            if (AssetType::Matches(type, o.get())) return o;
        }
    }
    return nullptr;
}

std::vector<std::shared_ptr<Object>> AssetBundle::LoadAllAssets(const AssetType* type) {
    std::vector<std::shared_ptr<Object>> out;
    if (RefuseSceneBundle()) return out;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].kind == "scene") continue;
        for (const auto& o : LoadEntry(i)) {
            if (AssetType::Matches(type, o.get())) out.push_back(o);
        }
    }
    return out;
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetAsync(std::string_view name, const AssetType* type) {
    auto request = std::make_shared<AssetBundleRequest>();
    auto self = std::static_pointer_cast<AssetBundle>(shared_from_this());
    DeferredOperation::Schedule(request, [r = request.get(), self, n = std::string(name), type] {
        if (auto a = self->LoadAsset(n, type)) r->assets_ = {a};
    });
    return request;
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAllAssetsAsync(const AssetType* type) {
    auto request = std::make_shared<AssetBundleRequest>();
    auto self = std::static_pointer_cast<AssetBundle>(shared_from_this());
    DeferredOperation::Schedule(request, [r = request.get(), self, type] { r->assets_ = self->LoadAllAssets(type); });
    return request;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    if (!loaded()) return;
    auto hold = std::static_pointer_cast<AssetBundle>(shared_from_this());
    std::erase(Loaded(), hold);
    auto loaded = std::move(loaded_);
    loaded_.clear();
    archive_.reset();
    for (auto& [index, objects] : loaded) {
        if (unloadAllLoadedObjects) {
            for (const auto& o : objects) AssetStore::DestroyAsset(o.get());
        } else {
            AssetStore::Adopt(std::move(objects));
        }
    }
    Object::DestroyImmediate(this);
}

std::optional<SceneDocument> AssetBundle::FindScene(std::string_view nameOrPath) const {
    if (!loaded()) return std::nullopt;
    const std::string wanted = Lower(nameOrPath);
    for (const auto& e : entries_) {
        if (e.kind != "scene") continue;
        if (Lower(e.path) != wanted && Lower(e.name) != wanted) continue;
        auto bytes = ReadEntry(e.path);
        nlohmann::json doc = bytes ? nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false) : nlohmann::json();
        if (doc.is_discarded() || !doc.is_object()) {
            Debug::LogError(base::Format("AssetBundle '{0}': scene '{1}' is not a scene document", name(), e.path));
            return std::nullopt;
        }
        return SceneDocument{e.name, e.path, -1, std::move(doc)};
    }
    return std::nullopt;
}

}  // namespace engine
