#pragma once
// The update screen's and the module's lifecycle tests: the launch tests' device (launch files
// over loopback HTTP, recording stand-ins) with the shipped built-in resources (the update
// screen's template, the start-up and login scenes), a real-time clock that moves with the
// frames, and the update module's statics fresh.
#include <filesystem>

#include "core/Facade.h"
#include "engine/core/Time.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "launch/LogoManager.h"
#include "launch/config/PackageCustomCfgMgr.h"
#include "launch/testing/TestSupport.h"
#include "platform/CrashReporter.h"
#include "resources/PanelManager.h"
#include "resources/SceneInstall.h"
#include "ui/core/UiInstall.h"
#include "update/ResourceUpdateLifecycle.h"
#include "update/UpdateInstall.h"
#include "update/UI_ResUpdate_Panel_Update.h"
#include "core/testing/CoreStandIns.h"
#include "launch/testing/LaunchStandIns.h"

namespace updatetest {

class ScreenTest : public launchtest::LaunchTest {
protected:
    void SetUp() override {
        LaunchTest::SetUp();
        engine::Time::SetRealtimeSource([this] { return now_; });
        ResourceUpdateModule::ResetForTests();
        UI_ResUpdate_Panel_Update::UseBlackBG = false;
        UI_ResUpdate_Panel_Update::Seams() = UpdateScreenSeams();
        CrashReporter::Instance().ResetForTests();
        PackageCustomSystem::PackageCustomCfgMgr::ResetForTest();
        Client::ResetState();
        LogoManager::s_IsFirstStart = true;
        std::filesystem::copy(std::filesystem::path(ORBIT_SOURCE_DIR) / "demo/content/Resources", package() / "Resources",
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        resources::InstallScenesAndPanels(package() / "Resources");
        ui::RegisterUiComponents();
        LogoManager::RegisterComponent();
        InstallUpdate();
        InstallUpdateLifecycle();
        // The UI root panels go under; it outlives scene loads.
        engine::GameObject* root = engine::GameObject::Create<engine::RectTransform>("GUIRoot");
        root->SetTag("GUIRoot");
        engine::Object::DontDestroyOnLoad(root);
    }
    void TearDown() override {
        ResourceUpdateModule::ResetForTests();
        UI_ResUpdate_Panel_Update::Seams() = UpdateScreenSeams();
        ResetLaunchToStandIns();
        AppFramework::ResetToStandIns();
        LaunchTest::TearDown();
    }

    // Frames of 1/60 s; the real-time clock moves with them.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            now_ += 1.0 / 60.0;
            Frame();
        }
    }
    // Frames until `done` holds, within a generous real-time bound.
    bool Until(const std::function<bool()>& done) {
        return nettest::FramesUntil(done, [this](bool clocksMove) {
            now_ += 1.0 / 60.0;
            Frame(clocksMove);
        });
    }
    // Within `frames` frames: for what waits on no socket.
    bool Until(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) Frames(1);
        return done();
    }

    // A panel from the built-in template, started (its clicks registered, pictures loaded).
    UI_ResUpdate_Panel_Update* Open() {
        UI_ResUpdate_Panel_Update* panel = nullptr;
        AppFramework::PanelManager::CreatePanel(
            UI_ResUpdate_Panel_Update::kPrefabPath,
            [&](engine::GameObject* go) { panel = go->GetComponent<UI_ResUpdate_Panel_Update>(); }, true);
        Frames(1);
        return panel;
    }

    // A picture of the built-in folder "LoadingImg" (the loader returns them in path order).
    void Picture(const std::string& name) {
        auto texture = engine::Texture2D::Create(2, 2);
        std::filesystem::create_directories(package() / "Resources" / "LoadingImg");
        base::WriteAllBytes(package() / "Resources" / "LoadingImg" / (name + ".png"), texture->EncodeToPNG());
    }

    AppFramework::StandInSdk& sdk() { return static_cast<AppFramework::StandInSdk&>(*AppFramework::CoreServices::Get().sdk); }
    AppFramework::StandInLogin& login() {
        return static_cast<AppFramework::StandInLogin&>(*AppFramework::CoreServices::Get().login);
    }

    double now_ = 100.0;
};

}  // namespace updatetest
