/*
 * Opens one asset bundle per task, from a file or from bytes in memory, and holds the engine's
 * request until the module collects the result. The constructor starts the read and notes the
 * bundle's direct dependencies; the module then polls IsDone and calls OnFinish, which turns the
 * opened bundle into a record. Blocking and asynchronous file reads both go through OpenBundle,
 * which checks the name, maps it for package files and picks the plain or the XOR reader. An
 * exception on that path ends as a logged error and a null result.
 */
#include "resources/bundles/AssetBundleLoadTask.h"

#include <stdexcept>

#include "base/Format.h"
#include "data/JsonManager.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/BundleBuilder.h"
#include "engine/core/Debug.h"
#include "engine/render/Texture.h"
#include "engine/web/DownloadHandler.h"
#include "engine/web/WebRequest.h"
#include "resources/ResourceHooks.h"
#include "resources/bundles/AssetBundleDownloadTask.h"
#include "resources/bundles/AssetBundleModule.h"
#include "resources/bundles/LoadedAB.h"

// Filled by MapBundleFileName on first use and shared by all reads; while it is empty, the next
// call that needs it reads the table again.
std::map<std::string, std::string> AssetBundleLoadTask::BundleNameMap;

namespace {

std::string Platform() { return AssetBundles::Utility::GetPlatformName().value_or(""); }

// The package folder's bundles go through the name map and, with a key, the unscrambling.
bool InPackage(const std::string& folder) {
    const std::string spath = ResourceHooks::spathUrl();
    return !spath.empty() && folder.find(spath) != std::string::npos;
}

// Bundle names come from manifests that may have been downloaded: they become paths only when
// they are safe relative paths.
bool SafeBundleName(const std::string& name) {
    if (engine::BundleBuilder::IsSafeName(name)) return true;
    engine::Debug::LogError("[AssetBundleLoad]refused an unsafe bundle name:" + name);
    return false;
}

}  // namespace

AssetBundleLoadTask::AssetBundleLoadTask(std::string bundleName, std::string referrer, LoadedABType type,
                                         AssetBundleLoadCallBack callBack)
    : name(std::move(bundleName)), DependenciesBy(std::move(referrer)), LoadType(type), CallBack(std::move(callBack)) {
    // With a read path of "/data/" on Android the folder becomes "/data/Android/". The trailing
    // slash is needed because OpenBundle appends the file name directly.
    const std::string folder = ResourceHooks::getDataReadPath(name) + Platform() + "/";
    CreateRequest = LoadAssetbundleAsync(folder, name);
    RecordDependencies();
}

AssetBundleLoadTask::AssetBundleLoadTask(std::string bundleName, std::vector<std::uint8_t> bytes, std::string referrer,
                                         LoadedABType type, AssetBundleLoadCallBack callBack)
    : name(std::move(bundleName)), DependenciesBy(std::move(referrer)), LoadType(type), CallBack(std::move(callBack)) {
    CreateRequest = engine::AssetBundle::LoadFromMemoryAsync(std::move(bytes), 0, true);
    RecordDependencies();
}

// Fills Dependeccies with remapped names, because the module looks them up in LoadedBundles and
// LoadTasks, where dependencies are registered under those names. Direct dependencies are enough:
// each of them has its own task that waits for its own.
void AssetBundleLoadTask::RecordDependencies() {
    AssetBundleModule* module = AssetBundleModule::GetInst();
    if (module != nullptr && module->AssetBundleManifestObject) {
        for (const auto& dep : module->AssetBundleManifestObject->GetDirectDependencies(name)) {
            Dependeccies.push_back(module->RemapVariantName(dep));
        }
        return;
    }
    // The platform's own bundle carries the manifest, so it has to load before a manifest exists;
    // its name, with or without "New", raises no error.
    const std::string platform = Platform();
    if (name != platform && name != platform + "New") {
        engine::Debug::LogError("[AssetBundleLoad]no AssetBundleManifestObject,name:" + name);
    }
}

// A refused read has no request and counts as done, so the module collects the failure instead of
// waiting for ever.
bool AssetBundleLoadTask::IsDone() const { return CreateRequest == nullptr || CreateRequest->isDone(); }

const std::string& AssetBundleLoadTask::Failure() const {
    // Static because the method returns a reference, which must outlive the call.
    static const std::string none;
    return CreateRequest && CreateRequest->isDone() ? CreateRequest->failure() : none;
}

AssetBundleLoadCallBack AssetBundleLoadTask::OnFinish(std::shared_ptr<LoadedAB>& record) {
    // Without a request or an opened bundle the record stays null, which the module treats as a
    // failed load. The callbacks are returned in both cases; the module runs them, not this
    // method.
    std::shared_ptr<engine::AssetBundle> bundle = CreateRequest ? CreateRequest->assetBundle() : nullptr;
    record = nullptr;
    if (bundle) {
        record = std::make_shared<LoadedAB>(bundle, DependenciesBy, LoadType);
        // Resident bundles read all their assets at once, except on a low-memory device. Damage
        // found by this can show before the module registers the record, and the module checks for
        // it right after this call.
        if (LoadType == LoadedABType::RESIDENT && ResourceHooks::memoryLevel() != DeviceLevel::Low) record->LoadAllAssets();
    }
    return CallBack;
}

std::string AssetBundleLoadTask::MapBundleFileName(const std::string& bundle) {
    if (ResourceHooks::clientConfig.DESKey.empty()) return bundle;
    if (BundleNameMap.empty()) {
        const std::string text =
            StreamingAssetsLoader::LoadString(ResourceHooks::spathUrl() + Platform() + "/ABDESNameDict.json");
        // Text that does not parse gives an empty map, so the lookup below throws; OpenBundle
        // catches that and logs it.
        BundleNameMap = JsonManager::Deserialize<std::map<std::string, std::string>>(std::string_view(text))
                            .value_or(std::map<std::string, std::string>{});
    }
    return BundleNameMap.at(bundle);
}

namespace {

// Opens a bundle file of the folder, either way: `plain(path)` or, for a package file under an XOR
// key, `scrambled(path, key)`. A package name goes through the shipped name table first. Failures
// are logged and give none.
template <class Plain, class Scrambled>
auto OpenBundle(const std::string& folder, const std::string& bundle, Plain plain, Scrambled scrambled)
    -> decltype(plain(std::string())) {
    if (!SafeBundleName(bundle)) return nullptr;
    try {
        const bool package = InPackage(folder);
        const std::string path = folder + (package ? AssetBundleLoadTask::MapBundleFileName(bundle) : bundle);
        // A key of 0 means package files are read as they are. Files outside the package take the
        // plain reader whatever the key.
        if (package && ResourceHooks::clientConfig.XORKey != 0) return scrambled(path, ResourceHooks::clientConfig.XORKey);
        return plain(path);
    } catch (const std::exception& e) {
        engine::Debug::LogError(base::Format("[AssetBundleLoad]{0}:{1}", bundle, e.what()));
        return nullptr;
    }
}

}  // namespace

std::shared_ptr<engine::AssetBundle> AssetBundleLoadTask::LoadAssetbundleSync(const std::string& folder, const std::string& bundle,
                                                                              std::string* failure) {
    return OpenBundle(
        folder, bundle, [failure](const std::string& path) { return engine::AssetBundle::LoadFromFile(path, 0, 0, failure); },
        [failure](const std::string& path, std::int32_t key) { return StreamingAssetsLoader::LoadXORBundleSync(path, key, failure); });
}

std::shared_ptr<engine::AssetBundleCreateRequest> AssetBundleLoadTask::LoadAssetbundleAsync(const std::string& folder,
                                                                                           const std::string& bundle) {
    return OpenBundle(
        folder, bundle, [](const std::string& path) { return engine::AssetBundle::LoadFromFileAsync(path, 0, 0, true); },
        [](const std::string& path, std::int32_t key) { return StreamingAssetsLoader::LoadXORBundle(path, key); });
}

// ---- package reads

std::optional<std::vector<std::uint8_t>> StreamingAssetsLoader::WebRequestLoadSync(const std::string& url) {
    auto request = engine::WebRequest::Get(url);
    // The package's own files, as large as the package made them (its bundles among them).
    request->SetDownloadHandler(std::make_shared<engine::DownloadHandlerBuffer>(UINT64_MAX));
    request->SendWebRequest();
    request->WaitForCompletion();
    if (request->error().empty()) return request->downloadHandler()->data();
    engine::Debug::LogError(base::Format("[StreamingAssetsLoader] WebRequest加载文件失败：{0}\n{1}", request->error(), url));
    return std::nullopt;
}

std::string StreamingAssetsLoader::LoadString(const std::string& url) {
    auto bytes = WebRequestLoadSync(url);
    if (!bytes) throw std::runtime_error("cannot read " + url);
    return std::string(bytes->begin(), bytes->end());
}

std::shared_ptr<engine::AssetBundleCreateRequest> StreamingAssetsLoader::LoadXORBundle(const std::string& url,
                                                                                      std::int32_t key) {
    // The read and the unscrambling block the caller; only the opening from memory is
    // asynchronous. The whole file is unscrambled first, since the engine is handed finished
    // bytes.
    auto bytes = WebRequestLoadSync(url);
    if (!bytes) throw std::runtime_error("cannot read " + url);
    XORFileStream::XOR(*bytes, key);
    return engine::AssetBundle::LoadFromMemoryAsync(std::move(*bytes), 0, true);
}

std::shared_ptr<engine::AssetBundle> StreamingAssetsLoader::LoadXORBundleSync(const std::string& url, std::int32_t key,
                                                                             std::string* failure) {
    auto bytes = WebRequestLoadSync(url);
    if (!bytes) throw std::runtime_error("cannot read " + url);
    XORFileStream::XOR(*bytes, key);
    return engine::AssetBundle::LoadFromMemory(std::move(*bytes), 0, failure);
}

// ---- scrambling

void XORFileStream::XOR(std::vector<std::uint8_t>& bytes, std::int32_t key) {
    // Only the low byte of the key counts: key 0x1234 gives 0x34, which turns a byte 0x41 into
    // 0x75 and, on a second pass, back into 0x41.
    const auto k = static_cast<std::uint8_t>(key & 0xFF);
    for (auto& b : bytes) b ^= k;
}

XORFileStream::XORFileStream(const std::string& path, std::int32_t key) : Key(key), in_(path, std::ios::binary) {
    if (!in_) throw std::runtime_error("cannot open " + path);
}

int XORFileStream::Read(std::vector<std::uint8_t>& buffer, int offset, int count) {
    // The sum is taken in size_t, so a large offset plus count cannot overflow an int. With a
    // 10-byte buffer, offset 8 and count 3 make 11 and throw; count 2 just fits.
    if (offset < 0 || count < 0 || static_cast<std::size_t>(offset) + static_cast<std::size_t>(count) > buffer.size()) {
        throw std::out_of_range("XORFileStream.Read: offset and count leave the buffer");
    }
    in_.read(reinterpret_cast<char*>(buffer.data() + offset), count);
    // Near the end of the file fewer bytes arrive than asked for: with 5 left and a count of 8, n
    // is 5 and only those 5 are unscrambled. The next call returns 0.
    const int n = static_cast<int>(in_.gcount());
    const auto k = static_cast<std::uint8_t>(Key & 0xFF);
    for (int i = 0; i < n; ++i) buffer[static_cast<std::size_t>(offset + i)] ^= k;
    return n;
}

std::shared_ptr<engine::Texture2D> PackageTextureLoader::LoadBundleTexture(const std::string& path) {
    // The path is joined straight to the package address, without the platform folder, the name
    // map or the XOR step that bundles go through.
    const std::string url = ResourceHooks::spathUrl() + path;
    auto request = engine::WebRequest::Get(url);
    request->SendWebRequest();
    request->WaitForCompletion();
    if (!request->error().empty()) {
        throw std::runtime_error("加载包体图片失败，路径：" + url + "，错误：" + request->error());
    }
    engine::Debug::Log("加载包体图片成功，路径：" + url);
    auto texture = engine::Texture2D::Create(1, 1);
    texture->LoadImage(request->downloadHandler()->data());
    return texture;
}
