#include "resources/ResourceHooks.h"

#include "battle/BattleRoots.h"

#include "base/Files.h"
#include "core/CoreServices.h"
#include "core/Util.h"
#include "data/ConfigSource.h"
#include "engine/app/Application.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/BundleBuilder.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "resources/MyComponentCtrl.h"
#include "resources/bundles/AssetBundleDownloadTask.h"
#include "resources/bundles/AssetBundleLoadTask.h"
#include "resources/bundles/AssetBundleModule.h"
#include "resources/bundles/ContentBundles.h"

namespace ResourceHooks {

ClientConfigValues clientConfig;
std::function<std::string()> debugConfigType;
std::function<bool()> updateModuleExists;
std::function<std::shared_ptr<engine::AssetBundleManifest>()> getMainBundleManifest;
std::function<std::string(const std::string&)> getDataReadPath;
std::function<std::string()> spathUrl;
std::function<std::string()> dpathUrl;
std::function<void(const std::string&, const std::vector<std::uint8_t>&)> saveBytesToFile;
std::function<std::string(const std::vector<std::uint8_t>&)> saveNetAssetBundleManifestToCache;
std::function<std::string(const std::string&, const std::vector<std::uint8_t>&)> verifyDownloadedBundle;
std::function<std::optional<BundleStream>(const std::string&)> bundleStream;
std::function<std::string(const std::string&, const std::string&)> acceptStreamedBundle;
std::function<bool(const std::string&)> bundleDamaged;
std::function<void()> pausePlayLoadingImage;
std::function<void(bool)> startPlayLoadingImage;
std::function<void(std::function<void()>)> abLoadMgrInit;
std::string resourceUrl;
std::function<std::optional<UIConfigRow>(int, int)> getUIConfig;
std::function<void()> loadUIConfig;
std::function<void(const std::string&, std::function<void()>, bool)> showMessageBoxOK;
std::function<void()> closeMessageBox;
std::function<engine::GameObject*()> actorRoot;
std::function<engine::GameObject*()> skillRoot;
std::function<void(engine::GameObject*)> preloadTimeline;
std::function<DeviceLevel()> memoryLevel;
std::function<GameModule*(const std::string&)> findGameModule;
std::function<bool()> luaIs64;
std::function<bool()> isGCInThisLoading;
std::function<void()> clearPanels;

// A function-local static is built on first use, so it is ready even when Reset runs during static
// initialisation.
MessageBoxes& StandInMessageBoxes() {
    static MessageBoxes boxes;
    return boxes;
}

bool MessageBoxes::PressOK() {
    if (open.empty()) return false;
    // Copied, not referenced: the action normally closes the box, which destroys the stored
    // function while it would still be running.
    auto action = open.back().onOk;
    if (action) action();
    else open.pop_back();
    return true;
}

namespace {

// An unknown platform becomes an empty string, which ReadManifest takes as "no manifest".
std::string Platform() { return AssetBundles::Utility::GetPlatformName().value_or(""); }

// The package's (or the cache's) manifest bundle, read once and closed again so the loader can
// open that bundle itself later; the manifest object stays.
std::shared_ptr<engine::AssetBundleManifest> ReadManifest() {
    const std::string platform = Platform();
    if (platform.empty()) return nullptr;
    // The manifest bundle is named after the platform and lies in the folder of the same name, so
    // the platform appears twice in its full path.
    const std::string folder = getDataReadPath(platform) + platform + "/";
    // A package stored under mapped names has its manifest under a mapped name too.
    const bool present = base::FileExists(folder + platform) ||
                         (!clientConfig.DESKey.empty() && base::FileExists(folder + "ABDESNameDict.json"));
    // A location with "://" cannot be checked with FileExists, so the load is tried anyway; for
    // plain folders a missing file ends here quietly, without a load error.
    if (!present && folder.find("://") == std::string::npos) return nullptr;
    auto bundle = AssetBundleLoadTask::LoadAssetbundleSync(folder, platform);
    if (!bundle) return nullptr;
    auto manifest = bundle->LoadAsset<engine::AssetBundleManifest>("AssetBundleManifest");
    // Passing false closes the bundle but keeps the objects loaded from it; true would destroy the
    // manifest about to be returned.
    bundle->Unload(false);
    if (!manifest) engine::Debug::LogError("[ResUpdate]the manifest bundle holds no AssetBundleManifest");
    return manifest;
}

// Hosts the stand-in's start-up routine, as the bundle-load manager's object would.
class StandInBundleLoadManager : public engine::Behaviour {};

// The callback is taken by value so that it lives in the coroutine's frame across the waits; a
// reference could outlive its target. It runs only after the manifest has arrived and the preload
// has finished.
engine::Routine StartUp(std::function<void()> onDone) {
    // The source URL is set before Initialize, so that it is in place when loading starts.
    AssetBundleModule::SetSourceAssetBundleURL(resourceUrl);
    AssetBundleModule::Initialize();
    AssetBundleModule* module = AssetBundleModule::GetInst();
    co_await engine::WaitUntil([module] { return module->AssetBundleManifestObject != nullptr; });
    co_await module->PreloadOnStart(nullptr);
    if (onDone) onDone();
    engine::Debug::Log("[BundleLoad]Initialize finish.");
}

// Chooses the road. On the content folder's road `onDone` runs before this returns; on the bundle
// road it is called from the coroutine, so callers must cope with both.
void StandInLoadMgrInit(std::function<void()> onDone) {
    // A resource URL decides the matter on its own: the manifest is then not read here, since &&
    // stops at the first false operand.
    if (resourceUrl.empty() && !getMainBundleManifest()) {
        // No package bundles: the development road, where scripts and tables come from files and
        // the listed bundles are built from the content folder. The folder's tables take the
        // language variant now, as the bundle road's preload chooses its string bundle's.
        if (auto* tables = dynamic_cast<FolderConfigSource*>(ConfigSource::Current())) tables->SelectLanguageVariant();
        const std::string content = AppFramework::CoreServices::Get().scriptFolder.value_or("");
        auto bundles = content.empty() ? nullptr : ContentBundles::Build(content);
        // No content folder, a failed build and a build without a manifest all end the same way:
        // the game goes on without bundles and the callback still runs, so start-up is not held
        // up.
        if (bundles == nullptr || bundles->Manifest() == nullptr) {
            engine::Debug::Log("[BundleLoad]no manifest in the package and no resource URL: running without bundles");
            if (onDone) onDone();
            return;
        }
        AssetBundleModule::UseContentBundles(bundles);
        AssetBundleModule::Initialize();
        AssetBundleModule* module = AssetBundleModule::GetInst();
        // This road does not go through PreloadOnStart, so the template dictionary and the
        // language setting are filled in here, before the callback can ask for a panel.
        module->TemplateDict = bundles->Templates();
        module->GetLanguageGameSetting();
        engine::Debug::Log("[BundleLoad]running on the content folder's bundles");
        if (onDone) onDone();
        return;
    }
    // A coroutine needs a live behaviour to run on, hence the host object.
    auto* host = MyComponentCtrl::Attach<StandInBundleLoadManager>("_BundleLoadManager", false, nullptr, true, true);
    host->StartCoroutine(StartUp(std::move(onDone)));
}

}  // namespace

// Also serves tests that replaced hooks. The lambdas look up the other hooks when they are called,
// not now, so a test that replaces only dpathUrl moves both the reading and the saving of bundles.
void Reset() {
    clientConfig = {};
    debugConfigType = [] { return std::string(); };
    updateModuleExists = [] { return true; };
    spathUrl = [] { return engine::Application::streamingAssetsPath() + "/"; };
    dpathUrl = [] { return AppFramework::Util::DataPath() + "assets/"; };
    // The cache wins only when it alone has the file. A bundle found in both places, or in
    // neither, is read from the package.
    getDataReadPath = [](const std::string& bundle) {
        const std::string platform = Platform();
        const std::string spath = spathUrl();
        const std::string dpath = dpathUrl();
        // Checked before any path is built from the name, so an unsafe one never reaches the file
        // system here.
        if (!engine::BundleBuilder::IsSafeName(bundle)) return spath;  // the load refuses the name
        const bool inCache = base::FileExists(dpath + platform + "/" + bundle);
        const bool inPackage = base::FileExists(spath + platform + "/" + bundle);
        return inCache && !inPackage ? dpath : spath;
    };
    getMainBundleManifest = ReadManifest;
    saveBytesToFile = [](const std::string& bundle, const std::vector<std::uint8_t>& bytes) {
        const std::string folder = dpathUrl() + Platform();
        auto path = base::SafeJoin(folder, bundle);
        // Both checks must pass: the joined path has to be valid and the name acceptable. A
        // refusal is only logged, as the hook returns nothing to the caller.
        if (!path || !engine::BundleBuilder::IsSafeName(bundle)) {
            engine::Debug::LogError("[ResUpdate]refused to save the bundle under an unsafe name:" + bundle);
            return;
        }
        // Bundle names may contain folders, as in "ui/ui_dev.orbit3d", so the parent folder may
        // not exist yet.
        base::CreateDirectories(path->parent_path());
        base::WriteFileAtomic(*path, bytes);
    };
    saveNetAssetBundleManifestToCache = [](const std::vector<std::uint8_t>&) { return std::string(); };
    verifyDownloadedBundle = [](const std::string&, const std::vector<std::uint8_t>&) { return std::string(); };
    bundleStream = [](const std::string&) { return std::optional<BundleStream>(); };
    acceptStreamedBundle = [](const std::string&, const std::string& file) {
        // The hook's contract is that a refused file is gone afterwards, so it is deleted before
        // the reason is returned.
        base::DeleteFile(file);
        return std::string("nothing takes streamed bundles");
    };
    bundleDamaged = [](const std::string&) { return false; };
    pausePlayLoadingImage = [] {};
    startPlayLoadingImage = [](bool) {};
    abLoadMgrInit = StandInLoadMgrInit;
    resourceUrl.clear();
    getUIConfig = [](int type, int id) -> std::optional<UIConfigRow> {
        // The error names type and id because the caller gets only an empty optional.
        engine::Debug::LogError("[UIManager]no UI configuration row, type:" + std::to_string(type) + ",id:" + std::to_string(id));
        return std::nullopt;
    };
    loadUIConfig = [] {};
    // Drops open boxes without running their actions and sets the shown count back to 0.
    StandInMessageBoxes() = {};
    showMessageBoxOK = [](const std::string& text, std::function<void()> onOk, bool unique) {
        auto& boxes = StandInMessageBoxes();
        if (unique) {
            for (const auto& b : boxes.open) {
                // The repeated box is dropped together with its `onOk`, and shownCount does not
                // change; the action of the box already open stays in force.
                if (b.text == text) return;
            }
        }
        boxes.open.push_back({text, std::move(onOk)});
        ++boxes.shownCount;
        engine::Debug::LogWarning("[MessageBox]" + text);
    };
    closeMessageBox = [] {
        auto& boxes = StandInMessageBoxes();
        // Closes the newest box, the same one PressOK acts on; with none open it does nothing.
        if (!boxes.open.empty()) boxes.open.pop_back();
    };
    actorRoot = &BattleRoots::Actor;
    skillRoot = &BattleRoots::Skill;
    preloadTimeline = [](engine::GameObject*) {};
    memoryLevel = [] { return DeviceLevel::Medium; };
    findGameModule = [](const std::string&) -> GameModule* { return nullptr; };
    luaIs64 = [] { return sizeof(void*) == 8; };
    isGCInThisLoading = [] { return false; };
    clearPanels = [] {};
}

namespace {
const bool installed = (Reset(), true);
}

}  // namespace ResourceHooks
