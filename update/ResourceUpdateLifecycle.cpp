// The update module's life on its object: creation, start-up, the update screen and its
// forwarders, the clear-cache dialog and the release; and the module behind the launch flow.
#include "update/ResourceUpdateLifecycle.h"

#include "base/Format.h"
#include "core/CoreServices.h"
#include "core/DebugLog.h"
#include "core/ScriptHost.h"
#include "data/StringConst.h"
#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "launch/config/Client.h"
#include "platform/CrashReporter.h"
#include "sdk/device/SDKManager.h"
#include "resources/PanelManager.h"
#include "resources/ResourceManager.h"
#include "resources/bundles/AssetBundleDownloadTask.h"
#include "update/BundleLoadManager.h"
#include "update/UI_ResUpdate_Panel_Update.h"
#include "resources/ResourceHooks.h"

// ---- the component

void ResourceUpdateBehaviour::Awake() { ResourceUpdateModule::GetInst().OnCreated(this); }
void ResourceUpdateBehaviour::Start() { ResourceUpdateModule::GetInst().OnStartUp(); }
void ResourceUpdateBehaviour::OnDestroy() {
    ResourceUpdateModule::GetInst().OnHostDestroyed(this);
    if (engine::GameObject* go = engine::GameObject::Find("ResourceUpdate")) engine::Object::Destroy(go);
}

// ---- creation and start-up

void ResourceUpdateModule::OnCreated(engine::Behaviour* host) {
    // Each creation makes the module anew, as a new component starts: nothing of an earlier
    // start's own state (its file-list checks, client version case, lists, flags, downloader)
    // carries into the start-up scene of a return to the launcher; the class-wide state does.
    *this = ResourceUpdateModule();
    clientVersionType_ = ClientVersionNewType::None;
    Host = host;
    created_ = true;
    SetPlatformFolder(AssetBundles::Utility::GetPlatformName().value_or(""));
    DebugLog::SetEnableState(true, false);
    FileLogDebug::SetIsEditorState(false, true);
    // The channel as it stands before the start-up recomputes it.
    CrashReporter& crash = CrashReporter::Instance();
    crash.SetDebugMode(false);
    crash.SetConfig({base::Format("chan-{0}", Client::State().channelToLocateGroup), engine::Application::version(), "unknown", 0});
    crash.Start(CrashReporter::AppId());
    crash.EnableUncaughtErrorHandler();
    SDKManager::Instance().Init();
}

void ResourceUpdateModule::OnStartUp() {
    engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
    if (CheckIsNewSetup()) DeleteLocalCache();
    DecideClientVersionType();
    Client::State().channelToLocateGroup = Client::Channel() + Client::State().groupSuffix * 100;
    InternalStart();
}

void ResourceUpdateModule::InternalStart() {
    if (!IsMiniClient() && ClientVersionType() == ClientVersionNewType::SPathNew) {
        LoadSPathABManifestFile();
        CopyFilsTextToFilesTextVerity(false, true);
    }
    AppFramework::PanelManager::GetInst();
    // Kept across scene loads before the login scene is asked for: on a second start (the
    // launcher scene after a return) that scene loads at once, inside the routine's first step,
    // and would take this object with the launcher scene.
    if (Host != nullptr) engine::Object::DontDestroyOnLoad(Host->gameObject());
    if (UpdatePanel == nullptr) Start(LoadLoginSceneRoutine());
}

void ResourceUpdateModule::OnHostDestroyed(const engine::Behaviour* host) {
    if (Host == host) Host = nullptr;
}

// ---- the update screen

void ResourceUpdateModule::ShowUpdate() {
    AppFramework::PanelManager::CreatePanel(
        UI_ResUpdate_Panel_Update::kPrefabPath, [](engine::GameObject* panel) { GetInst().OnUpdatePanelCreated(panel); }, true);
}

void ResourceUpdateModule::OnUpdatePanelCreated(engine::GameObject* panel) {
    UpdatePanel = panel != nullptr ? panel->GetComponent<UI_ResUpdate_Panel_Update>() : nullptr;
    Screen = UpdatePanel;
    if (UpdatePanel != nullptr) UpdatePanel->StartConnectServer();
}

void ResourceUpdateModule::ForgetScreen(const IUpdateScreen* screen) {
    if (Screen == screen) Screen = nullptr;
    if (UpdatePanel == screen) UpdatePanel = nullptr;
}

void ResourceUpdateModule::SetShowJumpButton(bool show) {
    if (UpdatePanel) UpdatePanel->SetShowJumpButton(show);
}
void ResourceUpdateModule::SetLoadingImageState(int buttonType, const std::string& url1, const std::string& url2, int interval) {
    if (UpdatePanel) UpdatePanel->SetLoadingImageState(buttonType, url1, url2, interval);
}
void ResourceUpdateModule::TryDownload() {
    if (UpdatePanel) UpdatePanel->StartReDownload();
}

void ResourceUpdateModule::ReDownload() {
    if (AppFramework::ResourceManager* rm = AppFramework::ResourceManager::GetInst()) {
        rm->ResourceLoadOk = false;
        rm->ResourceLoading = false;
    }
    if (UpdatePanel == nullptr) return;
    if (Host != nullptr) Host->StopAllCoroutines();
    UpdatePanel->StartReDownload();
}

void ResourceUpdateModule::ReConnectServerAndDownload() {
    if (UpdatePanel == nullptr) return;
    if (Host != nullptr) Host->StopAllCoroutines();
    UpdatePanel->StartConnectServer();
}

void ResourceUpdateModule::StartCheckABFile() {
    isDown_ = false;
    if (AppFramework::ResourceManager* rm = AppFramework::ResourceManager::GetInst())
        rm->LoadResource([] { GetInst().isDown_ = true; });
}

void ResourceUpdateModule::CloseUpdateUI() {
    if (UpdatePanel) UpdatePanel->CloseUI();
    UpdatePanel = nullptr;
    Screen = nullptr;
}

void ResourceUpdateModule::ReleaseModule() {
    CloseUpdateUI();
    if (Host != nullptr) engine::Object::Destroy(Host);
}

// ---- the clear-cache dialog

void ResourceUpdateModule::DeleteLocalCacheDialog(bool isLogin) {
    PausePlayLoadingImage();
    AppFramework::CoreServices::Get().ui->ShowMessageBoxOKCancel(
        "", StringConst::GetText(110).value_or("Clear local cache or not?"), [isLogin] { GetInst().ConfirmClearCache(isLogin); },
        [] { GetInst().CancelClearCache(); });
}

void ResourceUpdateModule::ConfirmClearCache(bool isLogin) {
    auto& services = AppFramework::CoreServices::Get();
    services.ui->CloseMessageBox();
    verifyTable_.clear();
    if (isLogin) {
        DeleteLocalCache();
        services.login->JumpToCheckUpdate();
    } else {
        IsResetting = true;
        IsContinueDownloadABFile = true;
        if (Host != nullptr) Host->StopAllCoroutines();
        // One recovery: the bundle manager's start-up and the screen's start sequence (with its
        // download and login steps) end here, or each would go on beside the ones the reset's
        // reconnect starts, to a second bundle start-up and a second login panel.
        BundleLoadManager::StopStartUp();
        if (UpdatePanel != nullptr) UpdatePanel->StopAllCoroutines();
        services.ui->ClearAllMessageBoxes();
        Start(Reset());
        DeleteLocalCache();
    }
    if (AppFramework::IScriptHost* host = AppFramework::IScriptHost::Find(); host != nullptr && host->state() != nullptr)
        host->LuaGC();
}

void ResourceUpdateModule::CancelClearCache() {
    StartPlayLoadingImage(false);
    AppFramework::CoreServices::Get().ui->CloseMessageBox();
}

// ---- the module behind the launch flow

namespace {

struct LaunchUpdateModule : IResourceUpdateModule {
    ResourceUpdateModule& m() { return ResourceUpdateModule::GetInst(); }
    void PausePlayLoadingImage() override { m().PausePlayLoadingImage(); }
    void StartPlayLoadingImage(bool keepTime) override { m().StartPlayLoadingImage(keepTime); }
    void SetLoadingImageState(int type, const std::string& url1, const std::string& url2, int seconds) override {
        m().SetLoadingImageState(type, url1, url2, seconds);
    }
    std::string Url() override { return m().Url; }
    void SetUrl(std::string url) override { m().Url = std::move(url); }
    void ReConnectServerAndDownload() override { m().ReConnectServerAndDownload(); }
    void ChangeUIState(UIResUpdateStateEnum state) override { m().ChangeUIState(state); }
    void TryDownloadClientVersionFile() override { m().TryDownloadClientVersionFile(); }
    void StartCheckABFile() override { m().StartCheckABFile(); }
    void TryDownloadFileTxt(bool resetAttempts) override { m().TryDownloadFileTxt(resetAttempts); }
    void ReadFileListJsonVerify() override { m().ReadFileListJsonVerify(); }
    void ChangeClientVersion2ServerNew() override { m().ChangeClientVersion2ServerNew(); }
    void CheckLocalPathABFileList() override { m().CheckLocalPathABFileList(); }
    std::vector<std::string> NeedUpdateABFileList() override { return m().NeedUpdateABFileList; }
    bool isDown() override { return m().isDown(); }
    bool isClientFileDown() override { return m().isClientFileDown(); }
    bool IsFileListMd5Ok() override { return m().IsFileListMd5Ok(); }
    bool IsMiniClient() override { return ResourceUpdateModule::IsMiniClient(); }
    std::string ClientVersionTypeName() override { return ToString(m().ClientVersionType()); }
};

}  // namespace

namespace {
struct UpdateSystem : AppFramework::IUpdateSystem {
    void ReleaseModule() override { ResourceUpdateModule::GetInst().ReleaseModule(); }
};
}  // namespace

void InstallUpdateLifecycle() {
    AppFramework::CoreServices::Get().update = std::make_unique<UpdateSystem>();
    engine::ComponentRegistry::Register<ResourceUpdateBehaviour>("ResourceUpdateModule");
    UI_ResUpdate_Panel_Update::Register();
    static LaunchUpdateModule launchModule;
    LaunchServices::Get().updateModule = []() -> IResourceUpdateModule* {
        return ResourceUpdateModule::GetInst().IsAlive() ? &launchModule : nullptr;
    };
    ResourceUpdateModule::Seams().showUpdate = [] { ResourceUpdateModule::GetInst().ShowUpdate(); };
    // With the module up (its start-up has decided the client version case and the launch flow
    // has set its address), the resource facade's start-up is the bundle-load manager's; without
    // it (the development road, tests of lower folders) the stand-in start-up serves.
    auto alive = [] { return ResourceUpdateModule::GetInst().IsAlive(); };
    // The bundle loader takes the module's manifest while the module lives. A road that never
    // makes it (the development road, the scripts-first bundle road) starts the bundle system
    // without it, and the stand-in start-up's manifest, the package's own, plays its part.
    ResourceHooks::updateModuleExists = [] {
        const ResourceUpdateModule& m = ResourceUpdateModule::GetInst();
        return m.IsAlive() || !m.WasCreated();
    };
    auto standIn = ResourceHooks::abLoadMgrInit;
    ResourceHooks::abLoadMgrInit = [alive, standIn](std::function<void()> done) {
        if (alive()) BundleLoadManager::GetInst()->ABLoadMgrInit(std::move(done));
        else if (standIn) standIn(std::move(done));
    };
    // Likewise the bundle loader's read roots, its manifest and its writers of downloads.
    auto readPath = ResourceHooks::getDataReadPath;
    ResourceHooks::getDataReadPath = [alive, readPath](const std::string& bundle) {
        return alive() ? ResourceUpdateModule::GetInst().GetDataReadPath(bundle) : readPath(bundle);
    };
    auto manifest = ResourceHooks::getMainBundleManifest;
    ResourceHooks::getMainBundleManifest = [alive, manifest] {
        return alive() ? ResourceUpdateModule::GetInst().GetMainBundleManifest() : manifest();
    };
    auto save = ResourceHooks::saveBytesToFile;
    ResourceHooks::saveBytesToFile = [alive, save](const std::string& bundle, const std::vector<std::uint8_t>& bytes) {
        if (alive()) ResourceUpdateModule::SaveBytesToFile(bundle, bytes);
        else save(bundle, bytes);
    };
    // A damaged bundle leaves the cache with its record, in game too: the module's lists outlive
    // its release, and its box leads back to the update check.
    auto damaged = ResourceHooks::bundleDamaged;
    ResourceHooks::bundleDamaged = [damaged](const std::string& bundle) {
        if (ResourceUpdateModule::GetInst().WasCreated()) return ResourceUpdateModule::GetInst().Repair().Take(bundle);
        return damaged && damaged(bundle);
    };
    auto saveManifest = ResourceHooks::saveNetAssetBundleManifestToCache;
    ResourceHooks::saveNetAssetBundleManifestToCache = [alive, saveManifest](const std::vector<std::uint8_t>& bytes) {
        return alive() ? ResourceUpdateModule::SaveNetAssetBundleManifestToCache(bytes) : saveManifest(bytes);
    };
}
