// The update module on the start-up scene's "ResourceUpdate" object: creation and start-up, the
// update screen's start sequence driving the real launch flow over loopback, the forwarders, the
// clear-cache dialog, the update notice and the release.
#include <gtest/gtest.h>

#include <regex>

#include "core/CoreStandIns.h"
#include "core/ManagerName.h"
#include "data/StringConst.h"
#include "engine/app/Screen.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "sdk/device/testing/TestSupport.h"
#include "resources/ResourceHooks.h"
#include "resources/ResourceManager.h"
#include "ui/core/UI_Logo_Panel.h"
#include "update/testing/TestSupport.h"

namespace {

using S = UIResUpdateStateEnum;

// A manager component standing where the login manager will be registered.
class LoginManagerStandIn : public engine::Behaviour {};

class LifecycleTest : public updatetest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The bundle system comes up at once here; the client's end-to-end test runs the real
        // start-up against a resource server.
        ResourceHooks::abLoadMgrInit = [](std::function<void()> done) { done(); };
        // What the game manager's start does for the update screen: the login manager appears.
        UI_ResUpdate_Panel_Update::Seams().createGameManagerObj = [this] {
            ++gameManagerObjs;
            if (!AppFacade::Instance().HasManager(ManagerName::LoginManager))
                AppFacade::Instance().AddManager<LoginManagerStandIn>(ManagerName::LoginManager);
        };
    }
    void TearDown() override {
        AppFacade::Instance().RemoveManager(ManagerName::LoginManager);
        ResourceHooks::Reset();
        ScreenTest::TearDown();
    }
    ResourceUpdateModule& m() { return ResourceUpdateModule::GetInst(); }

    // The start-up scene as the package ships it; its logo manager (the logo shown already in
    // this process) switches the resource-update object on at its start.
    engine::GameObject* LoadStartScene() {
        LogoManager::s_IsFirstStart = false;
        engine::SceneManager::LoadScene("Scenes_Start");
        Frames(1);
        return engine::GameObject::Find("ResourceUpdate");
    }
    UI_ResUpdate_Panel_Update* panel() { return m().UpdatePanel; }
    std::string Launcher(int id) { return StringConst::GetText(id).value_or("?"); }

    // The log so far, for a failure's message.
    std::string Log() {
        std::string out;
        for (const auto& e : log_.entries()) out += e.message + "\n";
        return out;
    }

    int gameManagerObjs = 0;
};

TEST_F(LifecycleTest, CreationStartsTheReporterAndTheSdkAndStartUpOpensTheScreenOnTheLoginScene) {
    Client::State().channelToLocateGroup = 7;
    Client::State().groupSuffix = 2;
    engine::Screen::SetSleepTimeout(30);
    auto device = sdktest::InstallRecordingBridge();
    engine::GameObject* go = LoadStartScene();
    ASSERT_NE(go, nullptr);
    ASSERT_TRUE(m().IsAlive());

    const CrashReporter& crash = CrashReporter::Instance();
    EXPECT_FALSE(crash.debugMode);
    EXPECT_EQ(crash.config.channel, "chan-7") << "the channel before the start-up recomputes it";
    EXPECT_EQ(crash.config.user, "unknown");
    EXPECT_EQ(crash.config.delaySeconds, 0);
    EXPECT_TRUE(crash.started);
    EXPECT_EQ(crash.startedWith, CrashReporter::AppId());
    EXPECT_TRUE(std::regex_match(CrashReporter::AppId(), std::regex("[0-9a-fA-F]{10}")));
    EXPECT_TRUE(crash.uncaughtHandler);
    EXPECT_EQ(device->calls, std::vector<std::string>{"InitSDK"}) << "the SDK start asks the device to initialise";
    EXPECT_NE(engine::GameObject::Find("sdk_receiver"), nullptr) << "with the receiver for its answers";
    EXPECT_EQ(ResourceUpdateModule::PlatformFolder(), "Android");

    Frames(1);
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::NeverSleep);
    EXPECT_EQ(Client::State().channelToLocateGroup, Client::Channel() + 200);
    ASSERT_TRUE(Until([&] { return panel() != nullptr; }, 30)) << "the login scene loads, then the screen";
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Scenes_Login");
    EXPECT_EQ(engine::GameObject::Find("ResourceUpdate"), go) << "kept across the scene load";
    EXPECT_EQ(panel()->m_CurState, S::ConnectServer) << "the start sequence's first step ran at once";
    EXPECT_EQ(panel()->Text_LoadingDescribe->text(), Launcher(104));
    EXPECT_EQ(LaunchServices::Get().updateModule()->ClientVersionTypeName(), ToString(m().ClientVersionType()))
        << "the launch flow drives the real module";

    // Release: the screen closes, the component goes and takes "ResourceUpdate" with it.
    m().ReleaseModule();
    Frames(1);
    EXPECT_EQ(panel(), nullptr);
    EXPECT_FALSE(m().IsAlive());
    EXPECT_EQ(engine::GameObject::Find("ResourceUpdate"), nullptr);
    EXPECT_EQ(LaunchServices::Get().updateModule(), nullptr);
    m().ReleaseModule();  // a second call finds nothing to do
    AppFramework::CoreServices::Get().update->ReleaseModule();
}

TEST_F(LifecycleTest, TheStartSequenceRunsTheLaunchToTheLoginPanel) {
    ServeStandardFiles();
    bool privacy = false;
    UI_ResUpdate_Panel_Update::Seams().isPrivacyOk = [&] { return privacy; };
    LoadStartScene();
    ASSERT_TRUE(Until([&] { return panel() != nullptr; }, 30));
    UI_ResUpdate_Panel_Update* p = panel();
    const int connectStart = engine::Time::frameCount();
    ASSERT_TRUE(Until([&] { return p->m_CurState == S::ResTryUpdate; })) << Log();
    const int connectFrames = engine::Time::frameCount() - connectStart;
    EXPECT_GE(connectFrames, 60) << "the connect step lasts at least the bar's second";
    EXPECT_TRUE(launch().IsGetGroupOk);
    EXPECT_TRUE(p->m_RootObjs[0]->activeSelf()) << "the normal set-up shows the content";
    EXPECT_TRUE(log_.Contains(engine::LogType::Warning, "variantStr:"));
    EXPECT_EQ(p->Text_Jump[1]->text(), Launcher(210));

    // The download step runs the patch start on the real module, then creates the game manager;
    // the login step waits for the privacy consent.
    ASSERT_TRUE(Until([&] { return gameManagerObjs == 1; }));
    EXPECT_TRUE(m().isDown());
    Frames(10);
    EXPECT_EQ(login().loginPanelsShown, 0);
    privacy = true;
    ASSERT_TRUE(Until([&] { return login().loginPanelsShown == 1; }, 5));
    EXPECT_EQ(p->Text_LoadingDescribe->text(), Launcher(205));
    Frames(30);
    EXPECT_EQ(login().loginPanelsShown, 1);
    EXPECT_EQ(gameManagerObjs, 1);
}

// A return to the launcher loads "Scenes_Launcher": the login scene then loads at once, and the
// module's object must already be kept across it. The second start runs as the first: the same
// log lines (this package ships no client version file: the same two error lines), the module
// alive behind the launch flow, the start sequence to a second login panel.
TEST_F(LifecycleTest, TheLauncherSceneStartsTheUpdateAgainAsAtTheFirstStart) {
    ServeStandardFiles();
    UI_ResUpdate_Panel_Update::Seams().isPrivacyOk = [] { return true; };
    LoadStartScene();
    ASSERT_TRUE(Until([&] { return login().loginPanelsShown == 1; })) << Log();
    // From the logo manager on (the package customisation, read once a process, comes before).
    const std::string first = Log().substr(Log().find("===> LogoManager start"));
    m().ReleaseModule();
    Frames(1);
    ASSERT_FALSE(m().IsAlive());
    log_.Clear();
    engine::SceneManager::LoadScene("Scenes_Launcher");
    Frames(1);
    engine::GameObject* go = engine::GameObject::Find("ResourceUpdate");
    ASSERT_NE(go, nullptr);
    ASSERT_TRUE(Until([&] { return login().loginPanelsShown == 2; })) << Log();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Scenes_Login");
    EXPECT_TRUE(m().IsAlive());
    EXPECT_EQ(engine::GameObject::Find("ResourceUpdate"), go) << "kept across the login scene";
    EXPECT_NE(LaunchServices::Get().updateModule(), nullptr);
    EXPECT_EQ(Log(), first);
    EXPECT_EQ(gameManagerObjs, 2);
}

TEST_F(LifecycleTest, TheConnectStepRisesForASecondThenFillsAfterTheConnect) {
    // No file server: the connect routine ends at once, failed; the bar still takes its second.
    WriteClientConfig("");
    LoadStartScene();
    ASSERT_TRUE(Until([&] { return panel() != nullptr; }, 30));
    UI_ResUpdate_Panel_Update* p = panel();
    Frames(30);
    EXPECT_NEAR(p->Slider_ProcessBar->value(), 0.45f, 0.05f) << "linear";
    ASSERT_TRUE(Until([&] { return p->Slider_ProcessBar->value() >= 0.999f; }, 200));
    EXPECT_FALSE(launch().IsGetGroupOk);
    // The sequence ended: no labels, no download step, the content still hidden.
    Frames(30);
    EXPECT_EQ(p->m_CurState, S::ConnectServer);
    EXPECT_EQ(p->Text_Jump[1]->text(), "");
    EXPECT_FALSE(p->m_RootObjs[0]->activeSelf());
    EXPECT_EQ(gameManagerObjs, 0);
}

TEST_F(LifecycleTest, TheReviewVariantKeepsTheContentHiddenAndLaterScreensStartBlack) {
    ServeStandardFiles();
    server_.PutFile("g1/debug.json", R"({"config_type": "xx_ios_sp_1"})");
    LoadStartScene();
    ASSERT_TRUE(Until([&] { return panel() != nullptr; }, 30));
    UI_ResUpdate_Panel_Update* p = panel();
    EXPECT_FALSE(p->m_BlackBG->activeSelf()) << "the first screen comes before the debug configuration";
    ASSERT_TRUE(Until([&] { return p->m_CurState == S::ResTryUpdate; })) << Log();
    EXPECT_TRUE(ResourceUpdateModule::IsIOSSPMode);
    EXPECT_FALSE(p->m_RootObjs[0]->activeSelf());
    EXPECT_TRUE(log_.Contains(engine::LogType::Log, "未设置过审loading图,ChannelConfigInfo == null"));
    EXPECT_FALSE(p->Node_LoadingImg->activeSelf());
    EXPECT_FALSE(p->m_ObjNodeLoadingRoot->activeSelf());

    // A screen made now shows the black background from its creation.
    p->CloseUI();
    Frames(1);
    UI_ResUpdate_Panel_Update* second = Open();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(UI_ResUpdate_Panel_Update::UseBlackBG);
    EXPECT_TRUE(second->m_BlackBG->activeSelf());
}

TEST_F(LifecycleTest, TheReviewPictureFillsItsParentAndTheLogoCloses) {
    ServeStandardFiles();
    server_.PutFile("g1/debug.json", R"({"config_type": "ios_sp"})");
    base::WriteAllText(package() / "PkgCustomCfg.json",
                       nlohmann::json{{"urls", server_.BaseUrl()}, {"reviewLoadingImg", "review.png"}}.dump());
    base::WriteAllBytes(package() / "review.png", engine::Texture2D::Create(4, 2)->EncodeToPNG());
    PackageCustomSystem::PackageCustomCfgMgr::ResetForTest();
    AppFramework::PanelManager::CreatePanel(UI_Logo_Panel::kPrefabPath, [](engine::GameObject*) {}, true);
    LoadStartScene();
    ASSERT_NE(UI_Logo_Panel::GetInst(), nullptr);
    ASSERT_TRUE(Until([&] { return panel() != nullptr; }, 30));
    UI_ResUpdate_Panel_Update* p = panel();
    ASSERT_TRUE(Until([&] { return p->m_CurState == S::ResTryUpdate; })) << Log();
    Frames(1);
    EXPECT_EQ(UI_Logo_Panel::GetInst(), nullptr) << "closed once the review picture is set";
    ASSERT_NE(p->Image_Loading->overrideSprite(), nullptr);
    EXPECT_FALSE(p->Image_Loading->preserveAspect());
    auto* rect = static_cast<engine::RectTransform*>(p->Image_Loading->transform());
    EXPECT_EQ(rect->anchorMin(), engine::Vector2(0, 0));
    EXPECT_EQ(rect->anchorMax(), engine::Vector2(1, 1));
    EXPECT_EQ(rect->offsetMin(), engine::Vector2(0, 0)) << "it covers its parent";
    EXPECT_EQ(rect->offsetMax(), engine::Vector2(0, 0));
    EXPECT_TRUE(p->m_ObjNodeLoadingRoot->activeSelf());
    EXPECT_TRUE(p->Node_LoadingImg->activeSelf());
    EXPECT_FALSE(p->m_RootObjs[0]->activeSelf());
    EXPECT_TRUE(log_.Contains(engine::LogType::Log, "IsIOSSPMode:True,UseBlackBG:False,m_IsShowReviewMode:False"))
        << "the debug configuration raised the flag first";
}

TEST_F(LifecycleTest, AReviewScreenSwitchedOnShowsTheFixedReviewScreenOverTheLogosBlack) {
    ServeStandardFiles();
    server_.PutFile("g1/debug.json", R"({"config_type": "ios_sp"})");
    AppFramework::PanelManager::CreatePanel(UI_Logo_Panel::kPrefabPath, [](engine::GameObject*) {}, true);
    LoadStartScene();
    ASSERT_TRUE(Until([&] { return panel() != nullptr; }, 30));
    UI_ResUpdate_Panel_Update* p = panel();
    p->m_IsShowReviewMode = true;
    UI_Logo_Panel* logo = UI_Logo_Panel::GetInst();
    ASSERT_NE(logo, nullptr);
    ASSERT_TRUE(Until([&] { return p->m_CurState == S::ResTryUpdate; })) << Log();
    EXPECT_TRUE(p->m_RootObjs[0]->activeSelf()) << "the review screen shows the content";
    EXPECT_FALSE(p->m_ObjResetCache->activeSelf());
    EXPECT_FALSE(logo->m_NodeType1->activeSelf()) << "the logo keeps only its black background";
    EXPECT_FALSE(logo->m_NodeType2->activeSelf());
    EXPECT_TRUE(log_.Contains(engine::LogType::Log, "IsIOSSPMode:True,UseBlackBG:False,m_IsShowReviewMode:True"));
}

TEST_F(LifecycleTest, AMiniClientShowsTheLinkButtonsTheDebugConfigurationTurnsOn) {
    ServeStandardFiles();
    server_.PutFile("g1/debug.json",
                    R"({"Res_loading_show_img_type": 1, "Res_loading_show_button_type": 1,
                        "Res_loading_show_button_url_1": "https://fans.example/"})");
    LoadStartScene();
    ResourceUpdateModule::SetIsMiniClient(true);  // after the new-setup check's cache reset
    ASSERT_TRUE(Until([&] { return panel() != nullptr; }, 30));
    UI_ResUpdate_Panel_Update* p = panel();
    Frames(1);
    EXPECT_FALSE(p->Button_Jump[0]->gameObject()->activeSelf());
    ASSERT_TRUE(Until([&] { return p->m_CurState == S::ResTryUpdate; })) << Log();
    EXPECT_EQ(p->m_JumpButtonType, 1) << "the debug configuration reached the real module's screen";
    EXPECT_EQ(p->m_JumpUrls[0], "https://fans.example/");
    EXPECT_EQ(p->m_ShowNextLoadingImgTime, 4.0f);
    EXPECT_TRUE(p->m_IsPlayingLoadingImg);
    EXPECT_TRUE(p->Button_Jump[0]->gameObject()->activeSelf());
    EXPECT_TRUE(p->Button_Jump[1]->gameObject()->activeSelf());
    ResourceUpdateModule::SetIsMiniClient(false);
}

TEST_F(LifecycleTest, CapitalLettersDoNotSelectTheReviewVariant) {
    ServeStandardFiles();
    server_.PutFile("g1/debug.json", R"({"config_type": "IOS_SP"})");
    UI_ResUpdate_Panel_Update::UseBlackBG = true;
    LoadStartScene();
    ASSERT_TRUE(Until([&] { return panel() != nullptr; }, 30));
    UI_ResUpdate_Panel_Update* p = panel();
    EXPECT_TRUE(p->m_BlackBG->activeSelf());
    ASSERT_TRUE(Until([&] { return p->m_CurState == S::ResTryUpdate; })) << Log();
    EXPECT_FALSE(ResourceUpdateModule::IsIOSSPMode);
    EXPECT_TRUE(p->m_RootObjs[0]->activeSelf());
    EXPECT_FALSE(p->m_BlackBG->activeSelf()) << "the normal set-up hides it";
}

TEST_F(LifecycleTest, ForwardersReachTheScreenAndDoNothingWithoutOne) {
    // Without a screen: nothing happens, and ReDownload still clears the resource flags.
    auto* rm = AppFramework::ResourceManager::GetInst();
    rm->ResourceLoadOk = rm->ResourceLoading = true;
    m().ChangeUIState(S::LoadResource);
    m().SetUIText("a", "b", "c");
    m().SetShowJumpButton(true);
    m().TryDownload();
    m().ReConnectServerAndDownload();
    m().ReDownload();
    EXPECT_FALSE(rm->ResourceLoadOk);
    EXPECT_FALSE(rm->ResourceLoading);
    m().CloseUpdateUI();

    m().ShowUpdate();
    Frames(1);
    UI_ResUpdate_Panel_Update* p = panel();
    ASSERT_NE(p, nullptr);
    m().ChangeUIState(S::LoadResource);
    m().SetUIText("loading", "detail", "");
    EXPECT_EQ(p->m_CurState, S::LoadResource);
    EXPECT_EQ(p->Text_LoadingDescribe->text(), "loading");
    EXPECT_EQ(p->Text_LoadingFileName->text(), "detail");
    m().SetLoadingImageState(2, "https://a.example/", "", 3);
    EXPECT_EQ(p->m_JumpButtonType, 2);
    EXPECT_EQ(p->m_JumpUrls[0], "https://a.example/");
    m().SetShowJumpButton(true);
    EXPECT_TRUE(p->Button_Jump[0]->gameObject()->activeSelf());
    m().StartPlayLoadingImage(false);
    EXPECT_TRUE(p->m_IsPlayingLoadingImg);
    m().PausePlayLoadingImage();
    EXPECT_FALSE(p->m_IsPlayingLoadingImg);
    m().TryDownload();
    EXPECT_EQ(p->m_CurState, S::ResTryUpdate) << "the download step's layout at once";

    // Destroyed elsewhere: forgotten, forwarders do nothing.
    engine::Object::DestroyImmediate(p->gameObject());
    EXPECT_EQ(panel(), nullptr);
    m().ChangeUIState(S::ResUpdating);
    m().CloseUpdateUI();
}

TEST_F(LifecycleTest, TheClearCacheDialogAsksAndEachAnswerDoesItsPart) {
    LoadStartScene();
    ASSERT_TRUE(Until([&] { return panel() != nullptr; }, 30));
    UI_ResUpdate_Panel_Update* p = panel();
    Frames(1);  // its start registers the clicks
    const std::string cached = ResourceUpdateModule::DPath_Url_WithPlatformName() + "/x.orbit3d";
    base::WriteAllText(cached, "x");

    // Cancel: the pictures play again, nothing is deleted.
    p->StartPlayLoadingImage(false);
    p->Button_ResetCache->onClick().Invoke();
    EXPECT_FALSE(p->m_IsPlayingLoadingImg) << "paused while asking";
    ASSERT_EQ(ui().boxes.size(), 1u);
    EXPECT_EQ(ui().boxes.back().content, Launcher(110));
    ASSERT_TRUE(ui().PressCancel());
    EXPECT_TRUE(ui().boxes.empty());
    EXPECT_TRUE(p->m_IsPlayingLoadingImg);
    EXPECT_TRUE(base::FileExists(cached));

    // From the login screen: the cache goes and the login manager returns to the update check.
    m().DeleteLocalCacheDialog(true);
    ASSERT_TRUE(ui().PressOK());
    EXPECT_FALSE(base::FileExists(cached));
    EXPECT_EQ(login().jumpsToCheckUpdate, 1);
    EXPECT_FALSE(m().IsResetting);

    // From the update screen: the reset starts (its first step reconnects at once) and the
    // cache is deleted after it; a script state is collected in full.
    base::WriteAllText(cached, "x");
    m().DeleteLocalCacheDialog(false);
    ASSERT_TRUE(ui().PressOK());
    EXPECT_TRUE(m().IsResetting);
    EXPECT_TRUE(m().IsContinueDownloadABFile);
    EXPECT_EQ(ui().boxClears, 1);
    EXPECT_FALSE(base::FileExists(cached));
    EXPECT_EQ(login().jumpsToCheckUpdate, 1);
    EXPECT_EQ(p->m_CurState, S::ConnectServer) << "the reset's reconnect started a new sequence";
}

TEST_F(LifecycleTest, TheLoginStepWithTheLoginManagerThereAsksInTheSameFrame) {
    m().ShowUpdate();
    Frames(1);
    UI_ResUpdate_Panel_Update* p = panel();
    ASSERT_NE(p, nullptr);
    p->ChangeState(S::ResUpdating);
    p->StartCoroutine(p->ShowLoginPanelRoutine());
    EXPECT_EQ(login().loginPanelsShown, 0) << "no login manager yet";
    Frames(5);
    EXPECT_EQ(login().loginPanelsShown, 0);
    UI_ResUpdate_Panel_Update::Seams().createGameManagerObj();
    Frames(1);
    EXPECT_EQ(login().loginPanelsShown, 1);
    EXPECT_EQ(p->Text_LoadingDescribe->text(), Launcher(205));
    EXPECT_EQ(p->m_CurState, S::ResUpdating) << "the step leaves the state alone";
    p->StartCoroutine(p->ShowLoginPanelRoutine());
    EXPECT_EQ(login().loginPanelsShown, 2) << "with the manager there: at once";
}

TEST_F(LifecycleTest, TheUpdateNoticesAnswerPutsTheScreenIntoItsDownloadLayout) {
    m().ShowUpdate();
    Frames(1);
    UI_ResUpdate_Panel_Update* p = panel();
    ASSERT_NE(p, nullptr);
    p->ChangeState(S::ResTryUpdate);
    m().OnUpdateNoticeClosed();
    EXPECT_TRUE(m().IsContinueDownloadABFile);
    EXPECT_EQ(p->m_CurState, S::ResUpdating);
    EXPECT_EQ(p->Text_LoadingDescribe->text(), Launcher(201));
    EXPECT_TRUE(p->m_ObjProcessBar->activeSelf());
    EXPECT_TRUE(p->Text_LoadingSpeed->gameObject()->activeSelf());
    EXPECT_TRUE(p->m_IsPlayingLoadingImg);
}

}  // namespace
