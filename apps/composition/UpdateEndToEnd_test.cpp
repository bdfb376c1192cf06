// The whole client start over loopback: the package's start-up scene brings the update module up,
// its screen drives the real launch flow against served launch files and a resource folder that
// orbit-bundle built, and the road ends with the login panel asked for.
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <chrono>
#include <thread>

#include "apps/composition/ClientComposition.h"
#include "apps/orbit-bundle/PackageBuilder.h"
#include "base/Crypto.h"
#include "base/Format.h"
#include "base/Files.h"
#include "base/testing/TestSupport.h"
#include "core/CoreServices.h"
#include "core/testing/CoreStandIns.h"
#include "engine/app/Application.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/testing/BundleDamage.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "data/StringConst.h"
#include "ui/core/UI_MessageBox_Manager.h"
#include "engine/core/LogCapture.h"
#include "platform/testing/TestSupport.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "host/GameManager.h"
#include "launch/LaunchManager.h"
#include "launch/LogoManager.h"
#include "launch/config/Client.h"
#include "tools/devserver/http/HttpTestServer.h"
#include "core/ManagerName.h"
#include "login/LoginManager.h"
#include "resources/PanelManager.h"
#include "resources/ResourceHooks.h"
#include "resources/bundles/AssetBundleModule.h"
#include "net/PacketHandler.h"
#include "net/proto/PacketId.pb.h"
#include "update/HttpDownloader.h"
#include "update/BundleLoadManager.h"
#include "update/ResourceUpdateModule.h"
#include "engine/core/testing/TestSupport.h"
#include <algorithm>
#include <optional>
#include "update/UI_ResUpdate_Panel_Update.h"
#include "update/testing/FailingFiles.h"
#include "update/testing/NetworkPacing.h"
#include "sdk/device/SDKManager.h"

namespace {

class UpdateEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        orbit_bundle::PackageOptions o;
        o.content = std::string(ORBIT_SOURCE_DIR) + "/demo/content";
        o.out = dir_.path() / "built";
        o.package = dir_.path() / "package";
        orbit_bundle::BuildPackage(o);
        // The resource server serves the built folder (platform folder "Android").
        std::filesystem::create_directories(res_root_);
        std::filesystem::copy(o.out, res_root_, std::filesystem::copy_options::recursive);
        package_ = *o.package;
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        engine::Application::ConfigurePaths(o.package->string(), (dir_.path() / "user").string());
        engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        base::WriteAllText(*o.package / "Resources" / "ClientConfig.asset.json",
                           nlohmann::json{{"class", "ClientConfig"},
                                          {"fields", {{"Version", "1.0.0"}, {"FileServerUrl", cfg_.BaseUrl()},
                                                      {"IncludeAssetBundle", true}}}}
                               .dump());
        // The package's customisation names the file server too: its own replaces the record's.
        base::WriteAllText(*o.package / "PkgCustomCfg.json", nlohmann::json{{"urls", cfg_.BaseUrl()}}.dump());
        ServeLaunchFiles();
        LaunchManager::ResetForTest();
        Client::ResetConfig();
        Client::ResetState();
        ResourceUpdateModule::ResetForTests();
        BundleLoadManager::ResetForTests();
        AppFramework::GameManager::IsPrivacyOk = true;
        LogoManager::s_IsFirstStart = false;
        AppFramework::ResetToStandIns();
        ClientComposition::Compose("");
        CountLoginPanels();
        WrenGame::Network::HttpDownloader::TickSource() = [this] { return tick_.load(); };
        // The panels' root outlives the scene loads.
        engine::GameObject* root = engine::GameObject::Create("GUIRoot");
        root->SetTag("GUIRoot");
        engine::Object::DontDestroyOnLoad(root);
    }
    void TearDown() override {
        res_.Release();
        cfg_.Release();
        ClientComposition::Shutdown();
        engine::AssetBundle::UnloadAllAssetBundles(true);
        AppFramework::GameManager::IsPrivacyOk = false;
        ResourceUpdateModule::ResetForTests();
        BundleLoadManager::ResetForTests();
        engine::ResetEngineForTest();
    }

    // The server's resources become a newer build: one script changed, twelve script folders
    // added (each a bundle and its 64-bit copy), client version 1.0.1 (or `version`); with
    // `bigBytes`, one more folder "Big" whose script is that long.
    void ServeNewerBuild(const std::string& version = "1.0.1", std::size_t bigBytes = 0) {
        const auto content = dir_.path() / ("content-" + version);
        std::filesystem::copy(std::string(ORBIT_SOURCE_DIR) + "/demo/content", content, std::filesystem::copy_options::recursive);
        base::WriteAllText(content / "Base/Game_C.lua", base::ReadAllText(content / "Base/Game_C.lua") + "\n-- " + version + "\n");
        for (int i = 0; i < 12; ++i) {
            const std::string folder = "Extra" + std::to_string(10 + i);
            std::filesystem::create_directories(content / folder);
            base::WriteAllText(content / folder / "X.lua", "return " + std::to_string(i) + "\n--" + std::string(4096 * (i + 1), 'x'));
        }
        if (bigBytes > 0) {
            std::filesystem::create_directories(content / "Big");
            // Letters that do not compress: the bundle is about as long as the script.
            std::string noise(bigBytes, 'a');
            std::uint32_t seed = 1;
            for (char& ch : noise) ch = static_cast<char>('a' + ((seed = seed * 1664525u + 1013904223u) >> 24) % 26);
            base::WriteAllText(content / "Big" / "X.lua", "return 0\n--" + noise);
        }
        orbit_bundle::PackageOptions o;
        o.content = content;
        o.out = dir_.path() / ("built-" + version);
        o.clientVersion = version;
        orbit_bundle::BuildPackage(o);
        std::filesystem::remove_all(res_root_);
        std::filesystem::copy(o.out, res_root_, std::filesystem::copy_options::recursive);
        maxVersion_ = version;
        ServeLaunchFiles();
    }
    std::vector<std::string> Changed() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(res_root_ / "Android")) {
            const std::string name = entry.path().filename().string();
            if (!name.ends_with(".orbit3d")) continue;
            const auto shipped = package_ / "Android" / name;
            if (!base::FileExists(shipped) || base::ReadAllText(shipped) != base::ReadAllText(entry.path())) names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string Dp() const { return ResourceUpdateModule::DPath_Url_WithPlatformNameWithBackSlant(); }
    // What a new process starts from: the managers and the update's class-wide state go, the
    // data folder (cache, preferences) stays.
    void Restart() {
        ClientComposition::Shutdown();
        engine::ResetEngineForTest();
        engine::AssetBundle::UnloadAllAssetBundles(true);
        log_.reset();
        log_.emplace();
        LaunchManager::ResetForTest();
        Client::ResetState();
        ResourceUpdateModule::ResetForTests();
        BundleLoadManager::ResetForTests();
        ClientComposition::Compose("");
        // The facade and its start-up outlive the destroyed managers in this process; a new one
        // would make a new login manager first, so one stands in its entry.
        AppFacade::Instance().RemoveManager(ManagerName::LoginManager);
        // Likewise the game manager's entry: the download step's object registers anew, so a
        // return to the launcher resets the game it holds.
        AppFacade::Instance().RemoveManager(ManagerName::Game);
        auto* loginObject = engine::GameObject::Create("LoginManager");
        engine::Object::DontDestroyOnLoad(loginObject);
        AppFacade::Instance().AddManager(ManagerName::LoginManager, loginObject->AddComponent<LoginManager>());
        WrenGame::Network::HttpDownloader::TickSource() = [this] { return tick_.load(); };
        engine::GameObject* root = engine::GameObject::Create("GUIRoot");
        root->SetTag("GUIRoot");
        engine::Object::DontDestroyOnLoad(root);
        CountLoginPanels();
        states_.clear();
        res_.ClearLog();
    }

    void ServeLaunchFiles() {
        cfg_.PutFile("package.json", R"([{"id": 0, "name": "all", "packages": ["com.other"]}])");
        cfg_.PutFile("package_config.json", R"([])");
        cfg_.PutFile("group.json", R"([{"id": 1, "name": "alpha", "version": "1.0", "group": "g1",
                                       "channels": [{"id": 280000, "urls": ["https://store.example/app"]}]}])");
        std::string patch = res_.BaseUrl();
        if (patch.ends_with("/")) patch.pop_back();
        cfg_.PutFile("g1/server_list.json", R"({"id": 1, "name": "s", "version_min": "1.0.0", "version_max": ")" + maxVersion_ + R"(",
                                              "patch_url": ")" + patch + R"(", "servers": []})");
        cfg_.PutFile("g1/notice.json", "[]");
        cfg_.PutFile("g1/debug.json", "{}");
    }

    // Frames until `done` holds, within a generous real-time bound. A frame is 1/60 s of game time
    // and a second of the downloader's clock (past its waits), while no request is on its way.
    bool Until(const std::function<bool()>& done) {
        return nettest::FramesUntil(done, [this](bool clocksMove) { Frame(clocksMove); });
    }
    // Within `frames` frames: for what waits on no socket.
    bool Until(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) Frame(!nettest::Answering());
        return done();
    }
    void Frame(bool clocksMove) {
        if (clocksMove) tick_ += 1000;
        engine::Runtime::Instance().Step(clocksMove ? 1.0f / 60.0f : 0.0f);
        std::this_thread::sleep_for(std::chrono::microseconds(300));
        if (auto* p = ResourceUpdateModule::GetInst().UpdatePanel) {
            if (states_.empty() || states_.back() != p->m_CurState) states_.push_back(p->m_CurState);
        }
    }
    struct LoginPanels {
        int& loginPanelsShown;
    };
    LoginPanels login() { return {loginPanelsShown_}; }
    int loginPanelsShown_ = 0;
    // The real login manager takes the update screen's last call; every ShowLoginPanel makes
    // sure of the waiting overlay, whichever scene is loaded.
    void CountLoginPanels() {
        loginPanelsShown_ = 0;
        LoginManager::Seams().ensureWaiting = [this] { ++loginPanelsShown_; };
    }
    std::string Log() const {
        std::string out;
        for (const auto& e : log_->entries()) out += e.message + "\n";
        return out;
    }
    // A clear-cache reset recovered once: one bundle start-up, one login panel, no error since.
    void ExpectOneRecovery(std::size_t errorsBefore) {
        // Whatever is on its way lands first, and a second start-up would have frames to show.
        ASSERT_TRUE(Until([] { return !nettest::Answering(); }));
        Until([] { return false; }, 120);
        ASSERT_TRUE(Until([] { return !nettest::Answering(); }));
        EXPECT_EQ(login().loginPanelsShown, 1) << Log();
        const auto lines = log_->Messages(engine::LogType::Log);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "[BundleLoad]Initialize finish."), 1) << Log();
        EXPECT_EQ(log_->Count(engine::LogType::Error), errorsBefore) << Log();
    }
    // Every installed bundle and the manifest equal to the served files.
    void ExpectInstalledAsServed() {
        for (const auto& entry : std::filesystem::directory_iterator(Dp())) {
            const std::string name = entry.path().filename().string();
            if (name != "Android" && !name.ends_with(".orbit3d")) continue;
            EXPECT_EQ(base::Md5Hex(base::ReadAllText(entry.path())), base::Md5Hex(base::ReadAllText(res_root_ / "Android" / name)))
                << name;
        }
    }
    int BundleRequests() const {
        int n = 0;
        for (const auto& r : res_.Log()) n += r.path.ends_with(".orbit3d");
        return n;
    }

    platformtest::Phone phone_;  // answers the SDK start of the update module
    base::testing::TempDir dir_{"orbit-update-e2e"};
    std::filesystem::path package_;
    std::string maxVersion_ = "1.0.0";
    std::filesystem::path res_root_ = dir_.path() / "served";
    devserver::HttpTestServer cfg_{{}, "/cfg"};
    devserver::HttpTestServer res_{res_root_, "/res"};
    std::atomic<std::uint64_t> tick_{1'000'000};
    std::vector<UIResUpdateStateEnum> states_;
    std::optional<engine::LogCapture> log_{std::in_place};
};

TEST_F(UpdateEndToEnd, TheFirstStartRunsFromTheShippedBundlesToTheLoginPanel) {
    engine::SceneManager::LoadScene("Scenes_Start");
    ASSERT_TRUE(Until([&] { return login().loginPanelsShown == 1; })) << Log();
    EXPECT_NE(engine::GameObject::Find("GameManager"), nullptr) << "the download step created it";
    EXPECT_EQ(ResourceUpdateModule::GetInst().ClientVersionType(), ClientVersionNewType::SPathNew);
    EXPECT_TRUE(ResourceUpdateModule::GetInst().isDown());
    EXPECT_TRUE(log_->Contains(engine::LogType::Log, "[BundleLoad]Initialize finish.")) << "the bundle system is up";
    EXPECT_EQ(BundleRequests(), 0) << "nothing to fetch: the server has what the package ships";
    ASSERT_GE(states_.size(), 2u);
    EXPECT_EQ(states_[0], UIResUpdateStateEnum::ConnectServer);
    EXPECT_EQ(states_[1], UIResUpdateStateEnum::ResTryUpdate);
    // The update module's creation started the device SDK on the phone, whose answer came back
    // through the receiver object.
    EXPECT_EQ(phone_.device().CalledMethods().front(), "InitSDK");
    EXPECT_TRUE(SDKManager::isInitSucc);
    EXPECT_EQ(log_->Count(engine::LogType::Exception), 0u) << Log();
}

TEST_F(UpdateEndToEnd, ANewerServerIsPatchedTenAtATimeAndTheNextStartFetchesNothing) {
    ServeNewerBuild();
    const std::vector<std::string> changed = Changed();
    ASSERT_GE(changed.size(), 20u) << "the new folders and the changed script";
    std::size_t most = 0;
    engine::SceneManager::LoadScene("Scenes_Start");
    ASSERT_TRUE(Until([&] {
        most = std::max(most, BundleLoadManager::Downloading().size());
        return login().loginPanelsShown == 1;
    })) << Log();
    EXPECT_EQ(most, 10u) << "ten downloads at a time\n" << Log();
    // Each changed bundle fetched once, written to the cache, recorded and promoted.
    for (const auto& name : changed) {
        // The client version bundle is fetched once more, first, for the version check.
        EXPECT_EQ(res_.Count("GET", "/res/Android/" + name), name == "lua_config_client.orbit3d" ? 2 : 1) << name;
        EXPECT_EQ(base::ReadAllText(Dp() + name), base::ReadAllText(res_root_ / "Android" / name)) << name;
    }
    const FileListTable verify = ReadFileListText(base::ReadAllText(Dp() + "FileList_verify.json"));
    for (const auto& name : changed) {
        EXPECT_NE(std::find_if(verify.begin(), verify.end(), [&](const auto& e) { return e.first == name; }), verify.end())
            << name;
    }
    EXPECT_EQ(base::ReadAllText(Dp() + "Android"), base::ReadAllText(res_root_ / "Android" / "Android")) << "the manifest promoted";
    EXPECT_NE(engine::GameObject::Find("GameManager"), nullptr);
    EXPECT_EQ(states_, (std::vector<UIResUpdateStateEnum>{UIResUpdateStateEnum::ConnectServer, UIResUpdateStateEnum::ResTryUpdate,
                                                          UIResUpdateStateEnum::ResUpdating, UIResUpdateStateEnum::LoadResource}));

    // The next start reads the cache: nothing is fetched.
    Restart();
    engine::SceneManager::LoadScene("Scenes_Start");
    ASSERT_TRUE(Until([&] { return login().loginPanelsShown == 1; })) << Log();
    EXPECT_EQ(ResourceUpdateModule::GetInst().ClientVersionType(), ClientVersionNewType::DPathNew);
    EXPECT_EQ(BundleRequests(), 0);
    for (const auto& name : changed) EXPECT_TRUE(ResourceUpdateModule::GetInst().CheckCanLoadFromDPath(name)) << name;
}

// An update cut between the file list's MD5 file and the list: the cache holds the new MD5 file
// beside the old list. The next start finds the two apart (the two recovery lines), fetches both
// again and finishes the update by itself.
TEST_F(UpdateEndToEnd, AnUpdateCutBeforeTheFileListRecoversOnTheNextStart) {
    ServeNewerBuild();
    engine::SceneManager::LoadScene("Scenes_Start");
    ASSERT_TRUE(Until([&] { return login().loginPanelsShown == 1; })) << Log();
    const std::string oldList = base::ReadAllText(Dp() + "FileList.json");

    Restart();
    ServeNewerBuild("1.0.2");
    res_.SetStatus("Android/FileList.json", 404);
    engine::SceneManager::LoadScene("Scenes_Start");
    ASSERT_TRUE(Until([&] { return res_.Count("GET", "/res/Android/FileList.json") > 0; })) << Log();
    ASSERT_EQ(base::ReadAllText(Dp() + "FileList.json.md5"), base::ReadAllText(res_root_ / "Android/FileList.json.md5"));
    ASSERT_EQ(base::ReadAllText(Dp() + "FileList.json"), oldList) << "cut before the list";

    Restart();
    res_.ClearRule("Android/FileList.json");
    engine::SceneManager::LoadScene("Scenes_Start");
    ASSERT_TRUE(Until([&] { return login().loginPanelsShown == 1; })) << Log();
    EXPECT_TRUE(log_->Contains(engine::LogType::Error, "DoDownloadFileTxt Error: url is null")) << Log();
    EXPECT_TRUE(log_->Contains(engine::LogType::Error, "m_CheckFileTxtMD5Ok == false"));
    EXPECT_EQ(ResourceUpdateModule::GetInst().ClientVersionType(), ClientVersionNewType::ServerNew_DPath);
    EXPECT_EQ(res_.Count("GET", "/res/Android/FileList.json"), 1) << "the list fetched again";
    EXPECT_EQ(base::ReadAllText(Dp() + "FileList.json"), base::ReadAllText(res_root_ / "Android/FileList.json"));
    EXPECT_EQ(base::ReadAllText(Dp() + "lua_base.orbit3d"), base::ReadAllText(res_root_ / "Android/lua_base.orbit3d"))
        << "the changed script's bundle fetched";
    EXPECT_EQ(base::ReadAllText(Dp() + "Android"), base::ReadAllText(res_root_ / "Android" / "Android")) << "the manifest promoted";
}

// A cached file list that matches its MD5 file but does not read (not JSON, not an object,
// every name refused) counts as absent: the start goes on in the server case, the list is fetched
// again from a good server, and no later start trusts the bad copy.
TEST_F(UpdateEndToEnd, ACachedListThatDoesNotReadIsFetchedAgain) {
    ServeNewerBuild();
    engine::SceneManager::LoadScene("Scenes_Start");
    ASSERT_TRUE(Until([&] { return login().loginPanelsShown == 1; })) << Log();
    const std::string served = base::ReadAllText(res_root_ / "Android/FileList.json");
    struct Case {
        const char* what;
        std::string list;
    };
    const Case cases[] = {
        {"not JSON", "{\"lua_base.orbit3d\": {"},
        {"not an object", "[1, 2]"},
        {"every name refused", R"({"../escape.orbit3d": {"name": "x", "size": 1, "MD5": "00"}, "/abs.orbit3d": {"size": 2}})"},
    };
    for (const auto& c : cases) {
        base::WriteAllText(Dp() + "FileList.json", c.list);
        base::WriteAllText(Dp() + "FileList.json.md5", base::Md5Hex(c.list) + "\n");
        Restart();
        engine::SceneManager::LoadScene("Scenes_Start");
        ASSERT_TRUE(Until([&] { return login().loginPanelsShown == 1; })) << c.what << "\n" << Log();
        EXPECT_TRUE(log_->Contains(engine::LogType::Error, "[ResUpdate]file list does not read")) << c.what;
        EXPECT_EQ(log_->Count(engine::LogType::Exception), 0u) << c.what << "\n" << Log();
        EXPECT_EQ(ResourceUpdateModule::GetInst().ClientVersionType(), ClientVersionNewType::ServerNew_DPath) << c.what;
        EXPECT_EQ(res_.Count("GET", "/res/Android/FileList.json"), 1) << c.what;
        EXPECT_EQ(base::ReadAllText(Dp() + "FileList.json"), served) << c.what;
        EXPECT_EQ(BundleRequests(), 0) << c.what << ": the cache has every bundle";
    }
}

// Presses OK on the message box on screen.
bool PressOK() {
    UI_MessageBox_Update* view = UI_MessageBox_Manager::Exists() ? UI_MessageBox_Manager::GetInst()->View() : nullptr;
    if (view == nullptr || !view->btn_ok || !view->btn_ok->activeInHierarchy()) return false;
    view->btn_ok->GetComponent<engine::Button>()->onClick().Invoke();
    return true;
}
std::string BoxContent() {
    UI_MessageBox_Update* view = UI_MessageBox_Manager::Exists() ? UI_MessageBox_Manager::GetInst()->View() : nullptr;
    return view != nullptr && view->gameObject()->activeInHierarchy() ? view->text_content->text() : "";
}

TEST_F(UpdateEndToEnd, ACorruptBundleAsksWithBox108AndOkFetchesItAgain) {
    ServeNewerBuild();
    res_.Corrupt("Android/lua_extra10.orbit3d");
    engine::SceneManager::LoadScene("Scenes_Start");
    // The box names the bundle and why it failed.
    const std::string text108 = StringConst::GetText(108).value_or("?") + "\nlua_extra10.orbit3d: rejected: MD5 ";
    ASSERT_TRUE(Until([&] { return BoxContent().starts_with(text108); })) << BoxContent() << "\n" << Log();
    EXPECT_EQ(login().loginPanelsShown, 0);
    res_.ClearRule("Android/lua_extra10.orbit3d");
    ASSERT_TRUE(PressOK());
    ASSERT_TRUE(Until([&] { return login().loginPanelsShown == 1; })) << Log();
    EXPECT_EQ(res_.Count("GET", "/res/Android/lua_extra10.orbit3d"), 2) << "fetched again after OK";
    EXPECT_EQ(base::ReadAllText(Dp() + "lua_extra10.orbit3d"), base::ReadAllText(res_root_ / "Android/lua_extra10.orbit3d"));
}

// Installed bundles damaged between two starts, one kind at a time: each start ends at the login
// panel with every cached bundle and the manifest equal to the served files, the damaged one
// fetched again (on that start, or, found only after it, by the repair at once, after which its
// reads answer again) with the damage logged as a warning, not an error, and the start after it
// fetches nothing and logs no error.
TEST_F(UpdateEndToEnd, DamagedInstalledBundlesAreFetchedAgainAndTheNextStartFinishes) {
    ServeNewerBuild();
    engine::SceneManager::LoadScene("Scenes_Start");
    ASSERT_TRUE(Until([&] { return login().loginPanelsShown == 1; })) << Log();
    const std::string script = ResourceHooks::luaIs64() ? "lua_extra12_64.orbit3d" : "lua_extra12.orbit3d";
    auto flip = [this](const std::string& bundle, const std::string& entry) {
        return [this, bundle, entry] { engine::testing::FlipBytesInEntry(std::filesystem::path(Dp() + bundle), entry); };
    };
    struct Case {
        const char* what;
        std::string bundle;  // the installed file damaged
        std::function<void()> damage;
        bool foundLater = false;  // no start-up read reaches it: a script asks for it afterwards
    };
    const Case cases[] = {
        {"bytes flipped in a script", "lua_base.orbit3d", flip("lua_base.orbit3d", "Game_C.lua")},
        {"truncated", "lua_extra10.orbit3d",
         [this] {
             const auto bytes = base::ReadAllBytes(Dp() + "lua_extra10.orbit3d");
             base::WriteAllBytes(Dp() + "lua_extra10.orbit3d", std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + bytes.size() / 3));
         }},
        {"deleted", "lua_extra11.orbit3d", [this] { base::DeleteFile(Dp() + "lua_extra11.orbit3d"); }},
        {"the manifest bundle damaged", "Android", flip("Android", "AssetBundleManifest.manifest.json")},
        {"bytes flipped, found after the start-up", script, flip(script, "X.lua"), true},
    };
    const auto levels = ResourceHooks::memoryLevel;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.damage();
        Restart();
        // A low-memory device reads a resident bundle's assets only when asked.
        if (c.foundLater) ResourceHooks::memoryLevel = [] { return DeviceLevel::Low; };
        engine::SceneManager::LoadScene("Scenes_Start");
        ASSERT_TRUE(Until([&] { return login().loginPanelsShown == 1; })) << Log();
        if (c.foundLater) {
            EXPECT_FALSE(AssetBundleModule::GetInst()->LoadLua("Extra12/X").has_value());
            // Fetched, recorded and resident again, with no box and no new start.
            ASSERT_TRUE(Until([&] {
                return res_.Count("GET", "/res/Android/" + c.bundle) == 1 &&
                       AssetBundleModule::GetInst()->GetLoadedAssetBundle(c.bundle, "") != nullptr;
            })) << BoxContent() << "\n" << Log();
            EXPECT_TRUE(AssetBundleModule::GetInst()->LoadLua("Extra12/X").has_value());
            EXPECT_EQ(BoxContent(), "");
            EXPECT_EQ(login().loginPanelsShown, 1);
            ResourceHooks::memoryLevel = levels;
        }
        EXPECT_GE(res_.Count("GET", "/res/Android/" + c.bundle), 1) << "fetched again\n" << Log();
        ExpectInstalledAsServed();
        EXPECT_TRUE(base::FileExists(Dp() + c.bundle));
        EXPECT_EQ(log_->Count(engine::LogType::Exception), 0u) << Log();
        EXPECT_EQ(log_->Messages(engine::LogType::Error), std::vector<std::string>{}) << "a damage this run repaired is a warning";

        Restart();
        engine::SceneManager::LoadScene("Scenes_Start");
        ASSERT_TRUE(Until([&] { return login().loginPanelsShown == 1; })) << Log();
        EXPECT_EQ(ResourceUpdateModule::GetInst().ClientVersionType(), ClientVersionNewType::DPathNew);
        EXPECT_EQ(BundleRequests(), 0) << Log();
        EXPECT_EQ(log_->Count(engine::LogType::Error), 0u) << Log();
    }
}

// A server whose list vouches for a broken bundle: the download matches the list, the preload
// finds it damaged, the repair fetches it again to the same end, and the retry box names it
// instead of a silent wait. Once the server is mended, OK fetches the list and the bundle anew and
// the road goes on to the login panel.
TEST_F(UpdateEndToEnd, ABundleTheServerServesBrokenAsksWithABoxNamingItAndOkRetries) {
    ServeNewerBuild();
    const std::string bundle = "lua_extra13.orbit3d";
    const auto served = res_root_ / "Android" / bundle;
    const auto good = base::ReadAllBytes(served);
    const std::string goodList = base::ReadAllText(res_root_ / "Android/FileList.json");
    auto serve = [this](const std::string& list) {
        base::WriteAllText(res_root_ / "Android/FileList.json", list);
        base::WriteAllText(res_root_ / "Android/FileList.json.md5", base::Md5Hex(list) + "\n");
    };
    engine::testing::FlipBytesInEntry(served, "X.lua");
    FileListTable table = ReadFileListText(goodList);
    for (auto& [name, record] : table)
        if (name == bundle) record.MD5 = base::Md5Hex(base::ReadAllText(served));
    serve(WriteFileListText(table));

    engine::SceneManager::LoadScene("Scenes_Start");
    const std::string box = base::Format(StringConst::GetText(105).value_or("?"), bundle);
    ASSERT_TRUE(Until([&] { return BoxContent() == box; })) << BoxContent() << "\n" << Log();
    EXPECT_EQ(res_.Count("GET", "/res/Android/" + bundle), 2) << "fetched, then fetched again by the repair";
    EXPECT_EQ(login().loginPanelsShown, 0);
    EXPECT_TRUE(log_->Contains(engine::LogType::Error, "[BundleLoad]bundles damaged again once fetched again:1"))
        << "a repair that failed is an error";

    base::WriteAllBytes(served, good);
    serve(goodList);
    ASSERT_TRUE(PressOK());
    ASSERT_TRUE(Until([&] { return login().loginPanelsShown == 1; })) << Log();
    EXPECT_EQ(base::ReadAllBytes(Dp() + bundle), good);
    EXPECT_EQ(base::ReadAllText(Dp() + "FileList.json"), goodList);
    const auto lines = log_->Messages(engine::LogType::Log);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "[BundleLoad]Initialize finish."), 1) << Log();
}

// The update road's faults, one after another, each from an empty cache: what the start can mend
// itself (a damaged manifest fetched once more, a damaged file of the package fetched into the
// cache, whose copy is read instead, a panel asked for from a damaged bundle arriving once it is
// fetched again) heals with no box and no error; anything else ends in its box naming the cause
// (108 for a download, 105 for a bundle the server gives damaged or not at all, 111 for a write or
// a flush), and OK, with the fault gone, finishes the road. Then every installed file matches the
// served one, no part file is left, and the next start fetches nothing and logs no error.
TEST_F(UpdateEndToEnd, EveryFaultOnTheRoadHealsOrAsksWithABoxAndOkFinishes) {
    using Op = updatetest::FailingFiles::Op;
    std::optional<updatetest::FailingFiles> files;  // per start: the start's reset puts the real operations back
    // How many of the next manifest bundles are served damaged (one byte flipped, same length).
    // The route runs on the server's threads and outlives this body: it owns what it reads.
    auto damaged = std::make_shared<std::atomic<int>>(0);
    std::atomic<int>& damagedManifests = *damaged;
    const auto manifest = res_root_ / "Android/Android";
    res_.Route("GET", "/res/Android/Android", [damaged, manifest](const devserver::HttpTestServer::Request&) {
        std::vector<std::uint8_t> bytes = base::ReadAllBytes(manifest);
        if (--*damaged >= 0) engine::testing::FlipBytesInEntry(bytes, "AssetBundleManifest.manifest.json");
        devserver::HttpTestServer::Reply reply;
        reply.body.assign(bytes.begin(), bytes.end());
        reply.contentType = "application/octet-stream";
        return reply;
    });
    const auto shipped = package_ / "Android/lua_base.orbit3d";
    // The package as built: each row damages its own copy.
    const auto pristine = dir_.path() / "package-Android";
    std::filesystem::copy(package_ / "Android", pristine, std::filesystem::copy_options::recursive);
    auto serveList = [this](const std::string& list) {
        base::WriteAllText(res_root_ / "Android/FileList.json", list);
        base::WriteAllText(res_root_ / "Android/FileList.json.md5", base::Md5Hex(list) + "\n");
    };
    const std::string shippedList = base::ReadAllText(res_root_ / "Android/FileList.json");
    auto partFiles = [this] {
        std::vector<std::string> parts;
        if (!std::filesystem::is_directory(Dp())) return parts;
        for (const auto& entry : std::filesystem::directory_iterator(Dp()))
            if (entry.path().filename().string().find(".download") != std::string::npos) parts.push_back(entry.path().filename().string());
        return parts;
    };
    int version = 0;
    std::vector<std::string> big;  // the large bundles of a build served with them
    auto serveNewer = [&](std::size_t bigBytes) {
        ServeNewerBuild("1.0." + std::to_string(++version), bigBytes);
        big.clear();
        for (const auto& name : Changed())
            if (name.starts_with("lua_big")) big.push_back(name);
        // The large bodies come a piece at a time (about 15 s each), so a fault meets them on
        // their way; a pause is far within the downloader's no-progress limit.
        for (const auto& name : big) res_.Drip("Android/" + name, 8 * 1024, std::chrono::milliseconds(50));
    };
    auto onUpdateScreen = [] {
        UI_ResUpdate_Panel_Update* panel = ResourceUpdateModule::GetInst().UpdatePanel;
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->gameObject()->activeInHierarchy()) << "the box is over the update screen";
    };
    auto box108 = [](const std::string& cause) {
        return [cause](const std::string& box) {
            return box.starts_with(StringConst::GetText(108).value_or("?")) && box.find(cause) != std::string::npos;
        };
    };
    auto box105 = [](const std::string& name) {
        return [name](const std::string& box) { return box == base::Format(StringConst::GetText(105).value_or("?"), name); };
    };
    auto box111 = [](const std::string& cause) {
        return [cause](const std::string& box) {
            return box.starts_with(StringConst::GetText(111).value_or("?") + "\n") && box.find(cause) != std::string::npos;
        };
    };
    engine::GameObject* panel = nullptr;  // the panel a row asks for
    // The folder flushes between the promotion's move of the manifest and its next move.
    auto flushesAfterPromotion = [&] {
        int flushes = -1;
        for (const auto& entry : files->Log()) {
            if (entry.op == Op::Move && flushes >= 0) break;
            if (entry.op == Op::Move && entry.path == std::filesystem::path(Dp() + "Android")) flushes = 0;
            else if (flushes >= 0 && entry.op == Op::FlushFolder && entry.path.filename() == "Android") ++flushes;
        }
        return flushes;
    };
    const std::string script = ResourceHooks::luaIs64() ? "lua_extra12_64.orbit3d" : "lua_extra12.orbit3d";
    const auto levels = ResourceHooks::memoryLevel;
    struct LevelsBack {
        decltype(ResourceHooks::memoryLevel) saved;
        ~LevelsBack() { ResourceHooks::memoryLevel = saved; }
    } levelsBack{levels};

    struct Row {
        const char* what;
        std::function<void()> arrange;                // before the start: the build served, the damage made
        std::function<bool()> when;                   // the fault comes once this holds (none: no fault on the way)
        std::function<void()> fault;
        std::function<bool(const std::string&)> box;  // the box's text; none: the start heals by itself
        std::function<void()> atBox;                  // what holds while the box is up
        std::function<void()> mend;                   // the fault gone, before OK
        std::function<void()> healed;                 // what holds once the road is through
        int panelsAtBox = 0;                          // the login panels shown when the box is up
    };
    const Row rows[] = {
        // The server's build is the package's here: only the damage makes the bundle a download.
        {"a shipped bundle damaged, the server serves it",
         [&] { engine::testing::FlipBytesInEntry(shipped, "Game_C.lua"); }, {}, {}, {}, {}, {},
         [&] { EXPECT_EQ(res_.Count("GET", "/res/Android/lua_base.orbit3d"), 1); }},
        {"a shipped bundle damaged, the server does not serve it",
         [&] {
             engine::testing::FlipBytesInEntry(shipped, "Game_C.lua");
             FileListTable table = ReadFileListText(shippedList);
             std::erase_if(table, [](const auto& e) { return e.first == "lua_base.orbit3d"; });
             serveList(WriteFileListText(table));
         },
         {}, {}, box105("lua_base.orbit3d"), {}, [&] { serveList(shippedList); },
         [&] { EXPECT_EQ(res_.Count("GET", "/res/Android/lua_base.orbit3d"), 1); }},
        {"the served manifest damaged once", [&] {
             serveNewer(0);
             damagedManifests = 1;
         }, {}, {}, {}, {}, {},
         [&] { EXPECT_EQ(res_.Count("GET", "/res/Android/Android"), 2); }},
        {"the served manifest damaged every time", [&] {
             serveNewer(0);
             damagedManifests = 1000;
         }, {}, {}, box105("Android"),
         [&] {
             EXPECT_FALSE(base::FileExists(Dp() + "Android")) << "a damaged manifest is never cached";
             EXPECT_FALSE(base::FileExists(Dp() + "AndroidNew"));
         },
         [&] { damagedManifests = 0; }, [&] { EXPECT_EQ(res_.Count("GET", "/res/Android/Android"), 3); }},
        {"the data folder read-only once the first part file exists", [&] { serveNewer(0); },
         [&] { return !partFiles().empty(); }, [&] { files->FailIn(Dp(), EROFS); }, box108(std::strerror(EROFS)),
         onUpdateScreen, [&] { files->Heal(); }, {}},
        {"the server stopped in the middle of two large bodies", [&] { serveNewer(4'000'000); },
         [&] {
             // Every other bundle in; the two large ones on their way.
             const auto& downloading = BundleLoadManager::Downloading();
             return big.size() == 2 && downloading.size() == 2 && std::all_of(big.begin(), big.end(), [](const std::string& name) {
                        const float progress = AssetBundleModule::GetDownLoadFileInfo(name);
                        return progress > 0.0f && progress < 1.0f;
                    });
         },
         [&] { res_.Stop(); }, box108("Couldn't connect to server"), onUpdateScreen,
         [&] {
             for (const auto& name : big) res_.ClearRule("Android/" + name);
             res_.Start();
         },
         {}},
        // The list write fails (a full disk) while it names a bundle, which a script's read then
        // finds damaged after the start-up (a low-memory device reads it only when asked).
        {"a failed list write, then a bundle it names removed as damaged",
         [&] {
             serveNewer(0);
             engine::SceneManager::LoadScene("Scenes_Start");
             ASSERT_TRUE(Until([&] { return login().loginPanelsShown == 1; })) << Log();
             engine::testing::FlipBytesInEntry(std::filesystem::path(Dp() + script), "X.lua");
             Restart();
             ResourceHooks::memoryLevel = [] { return DeviceLevel::Low; };
         },
         [&] { return login().loginPanelsShown == 1; },
         [&] {
             files->Fail(Op::Write, "FileList_verify.json", ENOSPC);
             ResourceUpdateModule::GetInst().AddToFileTxtVerify(script);
             EXPECT_FALSE(AssetBundleModule::GetInst()->LoadLua("Extra12/X").has_value());
         },
         box111(std::strerror(ENOSPC)), [&] { EXPECT_FALSE(base::FileExists(Dp() + script)) << "removed as damaged"; },
         [&] { files->Heal(); },
         [&] {
             ASSERT_TRUE(Until([&] {
                 return res_.Count("GET", "/res/Android/" + script) == 1 &&
                        AssetBundleModule::GetInst()->GetLoadedAssetBundle(script, "") != nullptr;
             })) << Log();
             EXPECT_TRUE(AssetBundleModule::GetInst()->LoadLua("Extra12/X").has_value());
             ResourceHooks::memoryLevel = levels;
         },
         1},
        // A panel's bundle of the package damaged, asked for once the road is through: the panel
        // comes once the bundle is fetched again.
        {"a shipped panel bundle damaged, its panel asked for after the start-up",
         [&] {
             panel = nullptr;
             engine::testing::FlipBytesInEntry(package_ / "Android/ui/ui_demo.orbit3d", "UI_NetConnecting_Panel.prefab.json");
         },
         [&] { return login().loginPanelsShown == 1; },
         [&] { AppFramework::PanelManager::CreatePanel("UI_NetConnecting_Panel", [&](engine::GameObject* p) { panel = p; }, false); },
         {}, {}, {},
         [&] {
             ASSERT_TRUE(Until([&] { return panel != nullptr; })) << Log();
             EXPECT_EQ(base::ReadAllText(Dp() + "ui/ui_demo.orbit3d"), base::ReadAllText(res_root_ / "Android/ui/ui_demo.orbit3d"));
         }},
        // The same with the server failing the bundle: the box names it, and after OK the panel comes.
        {"a shipped panel bundle damaged, its panel asked for, the server failing it once",
         [&] {
             panel = nullptr;
             engine::testing::FlipBytesInEntry(package_ / "Android/ui/ui_demo.orbit3d", "UI_NetConnecting_Panel.prefab.json");
             res_.SetStatus("Android/ui/ui_demo.orbit3d", 404);
         },
         [&] { return login().loginPanelsShown == 1; },
         [&] { AppFramework::PanelManager::CreatePanel("UI_NetConnecting_Panel", [&](engine::GameObject* p) { panel = p; }, false); },
         box108("ui/ui_demo.orbit3d"), [&] { EXPECT_EQ(panel, nullptr); }, [&] { res_.ClearRule("Android/ui/ui_demo.orbit3d"); },
         [&] { ASSERT_TRUE(Until([&] { return panel != nullptr; })) << Log(); }, 1},
        {"a shipped bundle that does not open, the server serves it",
         [&] { engine::testing::BreakLocalHeader(package_ / "Android/lua_config_string.orbit3d", "bundle.json"); }, {}, {}, {}, {}, {},
         [&] {
             EXPECT_EQ(res_.Count("GET", "/res/Android/lua_config_string.orbit3d"), 1);
             EXPECT_TRUE(log_->Contains(engine::LogType::Warning, "Unable to read AssetBundle")) << Log();
         }},
        // A full package at the server's version whose own manifest is damaged: the served one is
        // fetched, checked and kept in the cache, where the next start reads it.
        {"the package's manifest damaged, the server at its version",
         [&] { engine::testing::FlipBytesInEntry(package_ / "Android/Android", "AssetBundleManifest.manifest.json"); }, {}, {}, {},
         {}, {},
         [&] {
             EXPECT_EQ(res_.Count("GET", "/res/Android/Android"), 1);
             EXPECT_EQ(base::ReadAllText(Dp() + "Android"), base::ReadAllText(res_root_ / "Android/Android"));
         }},
        {"the folder flush after the manifest's promotion fails once", [&] { serveNewer(0); },
         [] { return BundleLoadManager::PatchABCount() > 0; },
         [&] {
             files->Fail(Op::FlushFolder, "Android", EIO);
             files->ArmAfter(Op::Move, "Android");
         },
         box111(std::strerror(EIO)), {}, [&] { files->Heal(); },
         [&] { EXPECT_EQ(flushesAfterPromotion(), 2) << "the failed flush, then the retry's"; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::filesystem::remove_all(ResourceUpdateModule::DPath_Url());
        Restart();
        row.arrange();
        files.emplace();
        engine::SceneManager::LoadScene("Scenes_Start");
        if (row.fault) {
            ASSERT_TRUE(Until(row.when)) << Log();
            row.fault();
        }
        if (row.box) {
            ASSERT_TRUE(Until([&] { return row.box(BoxContent()); })) << BoxContent() << "\n" << Log();
            EXPECT_EQ(login().loginPanelsShown, row.panelsAtBox);
            if (row.atBox) row.atBox();
            row.mend();
            ASSERT_TRUE(PressOK());
        }
        ASSERT_TRUE(Until([&] { return login().loginPanelsShown == 1; })) << BoxContent() << "\n" << Log();
        EXPECT_EQ(BoxContent(), "");
        if (row.healed) row.healed();
        if (!row.box) {
            EXPECT_EQ(log_->Count(engine::LogType::Error), 0u) << "a start that heals logs no error\n" << Log();
        }
        ExpectInstalledAsServed();
        for (const auto& name : Changed()) EXPECT_TRUE(base::FileExists(Dp() + name)) << name << " installed";
        EXPECT_EQ(partFiles(), std::vector<std::string>{}) << "no part file left behind";
        EXPECT_EQ(log_->Count(engine::LogType::Exception), 0u) << Log();

        // A download's temporary that a run could not remove (its folder read-only then) goes
        // at the next start.
        base::WriteAllText(Dp() + "lua_extra10.orbit3d.download.part-1-0", "an earlier run's");
        Restart();
        engine::SceneManager::LoadScene("Scenes_Start");
        ASSERT_TRUE(Until([&] { return login().loginPanelsShown == 1; })) << Log();
        EXPECT_EQ(BundleRequests(), 0) << Log();
        EXPECT_EQ(res_.Count("GET", "/res/Android/Android"), 0) << "the manifest in force is read";
        EXPECT_EQ(partFiles(), std::vector<std::string>{});
        EXPECT_EQ(log_->Count(engine::LogType::Error), 0u) << Log();
        std::filesystem::remove_all(package_ / "Android");
        std::filesystem::copy(pristine, package_ / "Android", std::filesystem::copy_options::recursive);
    }
}

TEST_F(UpdateEndToEnd, ClearingTheCacheDuringTheDownloadStartsOverAndFinishes) {
    ServeNewerBuild();
    const std::vector<std::string> changed = Changed();
    // The client version bundle answers (the version check reads it first); the patch stalls.
    for (const auto& name : changed)
        if (name != "lua_config_client.orbit3d") res_.Stall("Android/" + name);
    engine::SceneManager::LoadScene("Scenes_Start");
    ASSERT_TRUE(Until([] { return BundleLoadManager::Downloading().size() == 10; })) << Log();
    UI_ResUpdate_Panel_Update* panel = ResourceUpdateModule::GetInst().UpdatePanel;
    ASSERT_NE(panel, nullptr);
    panel->Button_ResetCache->onClick().Invoke();
    EXPECT_EQ(BoxContent(), StringConst::GetText(110).value_or("?"));
    const std::size_t errorsBefore = log_->Count(engine::LogType::Error);  // the package has no customisation
    ASSERT_TRUE(PressOK());
    EXPECT_TRUE(ResourceUpdateModule::GetInst().IsResetting);
    for (const auto& name : changed) res_.ClearRule("Android/" + name);
    res_.Release();
    ASSERT_TRUE(Until([&] { return login().loginPanelsShown >= 1; })) << Log();
    EXPECT_FALSE(ResourceUpdateModule::GetInst().IsResetting) << "the next patch check cleared it";
    for (const auto& name : changed)
        EXPECT_EQ(base::ReadAllText(Dp() + name), base::ReadAllText(res_root_ / "Android" / name)) << name;
    ExpectOneRecovery(errorsBefore);
}

// The reset while the file list is on its way: the first start-up waits for the list, which the
// reset's own round brings; it must not go on beside the second one.
TEST_F(UpdateEndToEnd, ClearingTheCacheWhileTheFileListLoadsStartsOverOnce) {
    ServeNewerBuild();
    res_.Stall("Android/FileList.json.md5");
    engine::SceneManager::LoadScene("Scenes_Start");
    ASSERT_TRUE(Until([&] { return res_.Count("GET", "/res/Android/FileList.json.md5") == 1; })) << Log();
    UI_ResUpdate_Panel_Update* panel = ResourceUpdateModule::GetInst().UpdatePanel;
    ASSERT_NE(panel, nullptr);
    panel->Button_ResetCache->onClick().Invoke();
    const std::size_t errorsBefore = log_->Count(engine::LogType::Error);
    ASSERT_TRUE(PressOK());
    res_.ClearRule("Android/FileList.json.md5");
    res_.Release();
    ASSERT_TRUE(Until([&] { return login().loginPanelsShown >= 1; })) << Log();
    // Each changed bundle fetched once by the one patch download (the client version bundle also
    // by the version check of each round).
    for (const auto& name : Changed())
        EXPECT_EQ(res_.Count("GET", "/res/Android/" + name), name == "lua_config_client.orbit3d" ? 3 : 1) << name;
    ExpectOneRecovery(errorsBefore);
}

// The ways back to the launcher, one after another in one process, each from a login panel
// through the reset and a new start to the next login panel, with nothing logged as an error on
// the way: a logout notification whose reason is outside the list (7: straight back), a kick-out
// (its box's OK), and the login screen's clear cache (the start after it as on a new device).
TEST_F(UpdateEndToEnd, EveryReturnToTheLauncherStartsAgainToTheNextLoginPanel) {
    struct Road {
        const char* name;
        std::function<void()> leave;
        bool box;
    };
    auto logout = [](std::vector<std::uint8_t> body) {
        return [body] { WrenGame::Network::PacketHandlerFactory::Process(Packet::LOGOUT_NTF, body); };
    };
    const Road roads[] = {
        {"logout, reason 7", logout({0x08, 0x07}), false},
        {"kick-out", logout({0x08, 0x01}), true},
        {"clear cache", [] { ResourceUpdateModule::GetInst().ConfirmClearCache(true); }, false},
    };
    engine::SceneManager::LoadScene("Scenes_Start");
    ASSERT_TRUE(Until([&] { return login().loginPanelsShown == 1; })) << Log();
    int panels = 1;
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        const std::size_t errors = log_->Count(engine::LogType::Error) + log_->Count(engine::LogType::Exception);
        road.leave();
        if (road.box) {
            // As a player: the OK button of the box on screen.
            auto pressOk = [] {
                engine::GameObject* ok = engine::GameObject::Find("node_dialog/btn_ok");
                if (ok == nullptr) return false;
                ok->GetComponent<engine::Button>()->onClick().Invoke();
                return true;
            };
            ASSERT_TRUE(Until(pressOk, 60)) << Log();
        }
        ASSERT_TRUE(Until([&] { return login().loginPanelsShown == panels + 1; })) << Log();
        ++panels;
        EXPECT_TRUE(engine::SceneManager::GetSceneByName("Scenes_Login").isLoaded());
        EXPECT_TRUE(ResourceUpdateModule::GetInst().IsAlive());
        EXPECT_TRUE(ResourceUpdateModule::GetInst().isDown()) << "the bundle system came up again";
        EXPECT_EQ(log_->Count(engine::LogType::Error) + log_->Count(engine::LogType::Exception), errors) << Log();
    }
}

}  // namespace
