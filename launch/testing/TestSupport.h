#pragma once
// The launch tests' device: a package folder (built-in resources with the "ClientConfig" asset),
// a data folder, the launch files served by an in-process HTTP server under "/cfg", the real
// HTTP downloader on virtual clocks paced on the network, the built-in notice panel, and the
// recording stand-ins of the message box and the update module.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "base/Files.h"
#include "base/testing/TestSupport.h"
#include "core/CoreServices.h"
#include "core/testing/CoreStandIns.h"
#include "core/DebugLog.h"
#include "core/Util.h"
#include "engine/app/Application.h"
#include "engine/app/EngineSetup.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/core/testing/TestSupport.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "launch/LaunchManager.h"
#include "launch/LaunchServices.h"
#include "launch/testing/LaunchStandIns.h"
#include "launch/LoginNoticeManager.h"
#include "launch/ServerListConfig.h"
#include "launch/LoginNoticePanel.h"
#include "launch/config/Client.h"
#include "launch/config/DebugConfig.h"
#include "tools/devserver/http/HttpTestServer.h"
#include "ui/text/TextInstall.h"
#include "ui/text/TextPic.h"
#include "update/HttpDownloader.h"
#include "update/testing/NetworkPacing.h"

namespace launchtest {

class Host : public engine::Behaviour {};

class LaunchTest : public engine::EngineTest {
protected:
    void SetUp() override {
        engine::SetUpEngine();
        DebugLog::SetEnableState(true);
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        engine::Application::ConfigurePaths(package().string(), (dir_.path() / "user").string());
        engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        base::CreateDirectories(package() / "Resources" / "UIPrefab");
        // The built-in notice panel as the package ships it.
        std::filesystem::copy_file(std::filesystem::path(ORBIT_SOURCE_DIR) / "demo/content/Resources/UIPrefab/UI_ServerNotice_Panel.prefab.json",
                                   package() / "Resources" / "UIPrefab" / "UI_ServerNotice_Panel.prefab.json");
        ui::RegisterTextComponents();
        UI_LoginNotice_Panel_Update::Register();
        WriteClientConfig(server_.BaseUrl());
        WrenGame::Network::HttpDownloader::TickSource() = [this] { return tick_.load(); };
        WrenGame::Network::InstallBundleDownloader();
        LaunchManager::ResetForTest();
        host_ = engine::GameObject::Create("host")->AddComponent<Host>();
    }
    void TearDown() override {
        server_.Release();
        engine::EngineTest::TearDown();
    }

    std::filesystem::path package() const { return dir_.path() / "package"; }
    std::filesystem::path dataPath() const { return AppFramework::Util::DataPath(); }
    void WriteClientConfig(const std::string& fileServer, const std::string& version = "1.0.0.1") {
        base::WriteAllText(package() / "Resources" / "ClientConfig.asset.json",
                           nlohmann::json{{"class", "ClientConfig"},
                                          {"fields", {{"Version", version}, {"FileServerUrl", fileServer}, {"ReviewUI", "Rv"}}}}
                               .dump());
        Client::ResetConfig();
    }

    // The launch files of one group "g1" (version 1.0, channel 280000) with a version window.
    void ServeStandardFiles(const std::string& min = "1.0.0", const std::string& max = "1.0.0") {
        server_.PutFile("package.json", R"([{"id": 0, "name": "all", "packages": ["com.other"]}])");
        server_.PutFile("package_config.json", R"([])");
        server_.PutFile("group.json",
                        R"([{"id": 1, "name": "alpha", "version": "1.0", "group": "g1",
                             "channels": [{"id": 280000, "urls": ["https://store.example/app"]}]}])");
        ServeGroupFiles("g1", min, max);
    }
    void ServeGroupFiles(const std::string& folder, const std::string& min = "1.0.0", const std::string& max = "1.0.0") {
        server_.PutFile(folder + "/server_list.json", R"({"id": 1, "name": "s", "version_min": ")" + min +
                                                          R"(", "version_max": ")" + max + R"(", "servers": []})");
        server_.PutFile(folder + "/notice.json", "[]");
        server_.PutFile(folder + "/debug.json", R"({"gm_view_flag": 1})");
    }

    // Frames until `done` holds, within a generous real-time bound (false past it).
    bool RunUntil(const std::function<bool()>& done) {
        return nettest::FramesUntil(done, [this](bool clocksMove) { Frame(clocksMove); });
    }
    // Within `frames` frames: for what waits on no socket.
    bool RunUntil(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) Frame();
        return done();
    }
    // A frame: the downloader's tick clock moves a second (past its waits) and game time 1/60 s,
    // but only while no request is on its way over the loopback (see NetworkPacing.h).
    void Frame() { Frame(!nettest::Answering()); }
    void Frame(bool clocksMove) {
        if (clocksMove) tick_ += 1000;
        engine::Runtime::Instance().Step(clocksMove ? 1.0f / 60.0f : 0.0f);
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    // Runs a routine on the host to its end (false when it did not end within the bound, or
    // within `frames` frames when given: for a routine that waits on no socket).
    bool RunToEnd(engine::Routine routine, std::optional<int> frames = std::nullopt) {
        auto done = std::make_shared<bool>(false);
        host_->StartCoroutine(Wrap(std::move(routine), done));
        return frames ? RunUntil([done] { return *done; }, *frames) : RunUntil([done] { return *done; });
    }
    static engine::Routine Wrap(engine::Routine routine, std::shared_ptr<bool> done) {
        co_await std::move(routine);
        *done = true;
    }

    // The box on screen, pressed (its action closes it).
    bool PressOK() { return ui().PressOK(); }
    AppFramework::StandInUi& ui() { return static_cast<AppFramework::StandInUi&>(*AppFramework::CoreServices::Get().ui); }
    StandInUpdateModule& module() { return TheStandInUpdateModule(); }
    LoginNoticeManager& notices() { return static_cast<LoginNoticeManager&>(*LaunchServices::Get().notices); }
    // The open notice panel's button pressed, and the frame that ends a closing run.
    bool PressNoticeButton() {
        UI_LoginNotice_Panel_Update* panel = notices().noticePanel();
        if (panel == nullptr || !panel->m_ButtonGoto || !panel->m_ButtonGoto->gameObject()->activeSelf()) return false;
        panel->m_ButtonGoto->onClick().Invoke();
        engine::Runtime::Instance().Step(0.0f);
        return true;
    }
    ServerListConfig& serverList() { return static_cast<ServerListConfig&>(*LaunchServices::Get().serverList); }
    LaunchManager& launch() { return LaunchManager::Instance(); }

    base::testing::TempDir dir_{"orbit-launch"};
    devserver::HttpTestServer server_{{}, "/cfg"};
    std::atomic<std::uint64_t> tick_{1'000'000};
    Host* host_ = nullptr;
    engine::LogCapture log_;
};

}  // namespace launchtest
