// The whole client start over loopback: the package's start-up scene brings the update module up,
// its screen drives the real launch flow against served launch files and a resource folder that
// orbit-bundle built, and the road ends with the login panel asked for.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "apps/composition/ClientComposition.h"
#include "apps/orbit-bundle/PackageBuilder.h"
#include "base/Files.h"
#include "base/testing/TestSupport.h"
#include "core/CoreServices.h"
#include "core/CoreStandIns.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "host/GameManager.h"
#include "launch/LaunchManager.h"
#include "launch/LogoManager.h"
#include "launch/config/Client.h"
#include "tools/devserver/http/HttpTestServer.h"
#include "update/HttpDownloader.h"
#include "update/ResourceUpdateModule.h"
#include "update/UI_ResUpdate_Panel_Update.h"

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
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        engine::Application::ConfigurePaths(o.package->string(), (dir_.path() / "user").string());
        engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        base::WriteAllText(*o.package / "Resources" / "ClientConfig.asset.json",
                           nlohmann::json{{"class", "ClientConfig"},
                                          {"fields", {{"Version", "1.0.0"}, {"FileServerUrl", cfg_.BaseUrl()},
                                                      {"IncludeAssetBundle", true}}}}
                               .dump());
        ServeLaunchFiles();
        LaunchManager::ResetForTest();
        Client::ResetConfig();
        Client::ResetState();
        ResourceUpdateModule::ResetForTests();
        AppFramework::GameManager::IsPrivacyOk = true;
        LogoManager::s_IsFirstStart = false;
        ClientComposition::Compose("");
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
        AppFramework::GameManager::IsPrivacyOk = false;
        ResourceUpdateModule::ResetForTests();
    }

    void ServeLaunchFiles() {
        cfg_.PutFile("package.json", R"([{"id": 0, "name": "all", "packages": ["com.other"]}])");
        cfg_.PutFile("package_config.json", R"([])");
        cfg_.PutFile("group.json", R"([{"id": 1, "name": "alpha", "version": "1.0", "group": "g1",
                                       "channels": [{"id": 280000, "urls": ["https://store.example/app"]}]}])");
        std::string patch = res_.BaseUrl();
        if (patch.ends_with("/")) patch.pop_back();
        cfg_.PutFile("g1/server_list.json", R"({"id": 1, "name": "s", "version_min": "1.0.0", "version_max": "1.0.0",
                                              "patch_url": ")" + patch + R"(", "servers": []})");
        cfg_.PutFile("g1/notice.json", "[]");
        cfg_.PutFile("g1/debug.json", "{}");
    }

    // Frames of 1/60 s; the downloader's clock moves a second a frame, past its waits.
    bool Until(const std::function<bool()>& done, int limit = 4000) {
        for (int i = 0; i < limit && !done(); ++i) {
            tick_ += 1000;
            engine::Runtime::Instance().Step(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
            if (auto* p = ResourceUpdateModule::GetInst().UpdatePanel) {
                if (states_.empty() || states_.back() != p->m_CurState) states_.push_back(p->m_CurState);
            }
        }
        return done();
    }
    AppFramework::StandInLogin& login() {
        return static_cast<AppFramework::StandInLogin&>(*AppFramework::CoreServices::Get().login);
    }
    std::string Log() const {
        std::string out;
        for (const auto& e : log_.entries()) out += e.message + "\n";
        return out;
    }
    int BundleRequests() const {
        int n = 0;
        for (const auto& r : res_.Log()) n += r.path.ends_with(".orbit3d");
        return n;
    }

    base::testing::TempDir dir_{"orbit-update-e2e"};
    std::filesystem::path res_root_ = dir_.path() / "served";
    devserver::HttpTestServer cfg_{{}, "/cfg"};
    devserver::HttpTestServer res_{res_root_, "/res"};
    std::atomic<std::uint64_t> tick_{1'000'000};
    std::vector<UIResUpdateStateEnum> states_;
    engine::LogCapture log_;
};

TEST_F(UpdateEndToEnd, TheFirstStartRunsFromTheShippedBundlesToTheLoginPanel) {
    engine::SceneManager::LoadScene("Scenes_Start");
    ASSERT_TRUE(Until([&] { return login().loginPanelsShown == 1; })) << Log();
    EXPECT_NE(engine::GameObject::Find("GameManager"), nullptr) << "the download step created it";
    EXPECT_EQ(ResourceUpdateModule::GetInst().ClientVersionType(), ClientVersionNewType::SPathNew);
    EXPECT_TRUE(ResourceUpdateModule::GetInst().isDown());
    EXPECT_TRUE(log_.Contains(engine::LogType::Log, "[BundleLoad]Initialize finish.")) << "the bundle system is up";
    EXPECT_EQ(BundleRequests(), 0) << "nothing to fetch: the server has what the package ships";
    ASSERT_GE(states_.size(), 2u);
    EXPECT_EQ(states_[0], UIResUpdateStateEnum::ConnectServer);
    EXPECT_EQ(states_[1], UIResUpdateStateEnum::ResTryUpdate);
    EXPECT_EQ(log_.Count(engine::LogType::Exception), 0u) << Log();
}

}  // namespace
