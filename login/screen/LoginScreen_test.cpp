// The login screen opened from its template in a built bundle: the opening, logo and version line,
// the refresh of each mode, the SDK login with its retries, entering, the account form, privacy,
// the notice button, reset cache, closing, and resume from the background.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/ProtectedPrefs.h"
#include "engine/assets/Resources.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "fx/BlurShotManager.h"
#include "resources/ResourceManager.h"
#include "login/screen/testing/ScreenFixture.h"
#include "ui/core/UITools.h"
#include "ui/core/UI_MessageBox_Manager.h"
#include "ui/text/TextPic.h"

namespace {

using screentest::json;
using State = UI_Login_Panel_Update::LoginState;

class LoginScreenTest : public screentest::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        ClientConfigRecord("1.2.3.4", 0);
        NumberedServers(3);
    }
    void TearDown() override {
        // Boxes are cleared while the base fixture is still up. Exists is asked first, so only a
        // manager that a test brought up is touched.
        if (UI_MessageBox_Manager::Exists()) UI_MessageBox_Manager::GetInst()->ClearAll();
        ScreenFixture::TearDown();
    }
    // Opened, and the opening's SDK login answered with login information: the main node.
    UI_Login_Panel_Update* OpenSignedIn() {
        // Opening sends the SDK login and leaves the panel in SDKLOGIN; the answer with
        // information moves it on to INITIAL.
        UI_Login_Panel_Update* panel = Open();
        SdkLoginSucceeds(R"({"id":"u1","token":"t1"})");
        return panel;
    }
    // The names come out in the order of this list, not in the order the nodes were shown, so
    // expected vectors must follow it. Only a node's own active flag is read. The references are
    // used unchecked, so the template must have all six nodes.
    std::vector<std::string> ShownNodes(UI_Login_Panel_Update* p) {
        std::vector<std::string> shown;
        for (const auto& [name, ref] : std::vector<std::pair<const char*, engine::Ref<engine::GameObject>>>{
                 {"SwitchServer", p->Node_SwitchServer}, {"SelectServer", p->Node_SelectServer}, {"Login", p->Node_Login},
                 {"Sdk", p->Node_Sdk_Login_UI}, {"Notice", p->Node_OpenNotice}, {"ResetCache", p->Node_ResetCache}})
            if (ref->activeSelf()) shown.push_back(name);
        return shown;
    }
    // Needs AddAudio first, because the audio manager is used without a check.
    bool MusicPlaying() {
        auto* audio = AppFacade::Instance().GetManager<AudioManager>(ManagerName::AudioMgr);
        for (auto* source : audio->gameObject()->GetComponentsInChildren<engine::AudioSource>(true))
            if (source->clip() != nullptr && source->clip()->name() == "bgm6" && source->isPlaying()) return true;
        return false;
    }
    void AddAudio() {
        auto* audio = AppFacade::Instance().AddManager<AudioManager>(ManagerName::AudioMgr);
        audio->SetEntry({6, "bgm6", 1.0f, true});
        // The clip is made in memory and named after its path, which is the name MusicPlaying
        // looks for; no sound file is needed.
        audio->clipLoader = [](const std::string& path) { return engine::AudioClip::Create(path, 4410, 1, 44100); };
    }
    // Searches by substring through all three log types, because the tests use it mostly to show
    // that a password or token was not written at any level.
    bool AnyLogContains(const std::string& needle) {
        for (auto type : {engine::LogType::Log, engine::LogType::Warning, engine::LogType::Error})
            for (const auto& m : log.Messages(type))
                if (m.find(needle) != std::string::npos) return true;
        return false;
    }
};

TEST_F(LoginScreenTest, OpeningStartsTheSdkLoginThenFillsTheFormAndPlaysMusicOnceAnswered) {
    // The preferences are written before the panel opens, since the form is filled during the
    // opening.
    engine::PlayerPrefs::SetString("Account", "alice");
    engine::PlayerPrefs::SetInt("IsRemberPassword", 0);
    engine::ProtectedPrefs::SetString("Password", "secret-1");
    Bundles();
    AddAudio();
    UI_Login_Panel_Update* panel = Open();
    ASSERT_NE(panel, nullptr);
    // The routine's first step inside the start, the privacy line after it, the set-up at the end of the frame.
    std::vector<std::string> order;
    // Keeps just the four wanted lines, in the order they were logged. They are compared as whole
    // lines, so other output does not disturb the check, while a wanted line logged twice would
    // appear twice and fail it.
    for (const auto& line : log.Messages(engine::LogType::Log))
        for (const char* wanted : {"SDKManager.hasReceiveRelogin:FalseSDKManager.isShouldRelogin:False", "SDKLogin----", "Login--->",
                                   "mIsNeedPrivacy False"})
            if (line == wanted) order.push_back(line);
    EXPECT_EQ(order, (std::vector<std::string>{"SDKManager.hasReceiveRelogin:FalseSDKManager.isShouldRelogin:False", "SDKLogin----",
                                               "Login--->", "mIsNeedPrivacy False"}));
    EXPECT_TRUE(LogHas(std::to_string(panel->selectedServerId()) + "," + std::to_string(panel->recommendedServerId())));
    EXPECT_EQ(DeviceLogins(), 1);
    EXPECT_TRUE(SDKManager::hasCallSDKLogin);
    EXPECT_EQ(panel->loginState(), State::SDKLOGIN);
    EXPECT_EQ(ShownNodes(panel), std::vector<std::string>{"Sdk"});
    // While the login is in flight its node is shown without the button; the button comes up only
    // after a failure.
    EXPECT_FALSE(panel->Button_Sdk_Login->activeSelf());
    EXPECT_EQ(panel->InputField_Account->text(), "alice");
    EXPECT_EQ(panel->InputField_Password->text(), "secret-1");
    EXPECT_TRUE(panel->Toggle_RemPassword->isOn()) << "whatever was stored";
    EXPECT_TRUE(MusicPlaying());

    SdkLoginSucceeds("info");
    EXPECT_EQ(panel->loginState(), State::INITIAL);
    EXPECT_EQ(ShownNodes(panel), (std::vector<std::string>{"SwitchServer", "Notice", "ResetCache"}));
    EXPECT_EQ(panel->Image_OpenNotice->material(), UITools::GrayMaterial()) << "no login notice: the button is grey";
    EXPECT_FALSE(AnyLogContains("secret-1"));
}

TEST_F(LoginScreenTest, APendingReloginStartsNoNewSdkLogin) {
    Bundles();
    for (bool withInfo : {true, false}) {
        // These flags are static and read at opening, so they are set before Open. With
        // information at hand the panel goes straight to INITIAL and the main nodes; without it
        // the panel waits in SDKLOGIN for the relogin's answer. In neither case does it send a
        // login itself.
        SDKManager::hasReceiveRelogin = true;
        SDKManager::loginSDKCBInfo.reset();
        if (withInfo) SDKManager::loginSDKCBInfo.emplace("info");
        panelObject = nullptr;
        UI_Login_Panel_Update* panel = Open();
        EXPECT_EQ(DeviceLogins(), 0);
        EXPECT_EQ(panel->loginState(), withInfo ? State::INITIAL : State::SDKLOGIN);
        EXPECT_EQ(ShownNodes(panel), withInfo ? (std::vector<std::string>{"SwitchServer", "Notice", "ResetCache"})
                                              : std::vector<std::string>{"Sdk"});
        // The extra frame lets the closing finish before the next round opens the panel again.
        panel->CloseUI();
        Frames(1);
    }
}

TEST_F(LoginScreenTest, WithNoVisibleServerNothingIsShownAndNoMusicPlays) {
    // The only server in the list is a hidden one, so the panel has nothing to select.
    Servers({{4, 5, "hidden"}});
    Bundles();
    AddAudio();
    UI_Login_Panel_Update* panel = Open();
    EXPECT_TRUE(ShownNodes(panel).empty());
    EXPECT_FALSE(MusicPlaying());
    SdkLoginSucceedsWithoutInformation();
    // The press still moves the state to LOGIN, but with no server to enter it stops there: the
    // device login count stays at the opening's 1 and LastServer is not written.
    panel->OnServerLoginButtonClick();
    EXPECT_EQ(panel->loginState(), State::LOGIN);
    EXPECT_EQ(DeviceLogins(), 1) << "the press starts no SDK login";
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("LastServer"));
}

TEST_F(LoginScreenTest, ATemplateWithoutChildrenStillRunsEveryOperation) {
    Manager();
    // The template holds the component alone, so the panel finds none of its nodes, buttons or
    // fields. Each call below must cope with the empty references and still do the part that needs
    // no node, such as changing the selected server.
    Bundles(R"({"param": [1]})", R"({"name": "UI_Login_Panel", "components": [{"type": "UI_Login_Panel_Update"}]})");
    UI_Login_Panel_Update* panel = OpenSignedIn();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->loginState(), State::INITIAL);
    panel->OnSwitchServerButtonClick();
    // The list handlers take their argument from static ids, so the id is set before the handler
    // is called, here and for the server item below.
    UILoginServerOption::serverOptionId = 1;
    panel->DisplayServerList();
    UIServerItem::serverItemId = 2;
    panel->OnServerItemButtonClick();
    EXPECT_EQ(panel->selectedServerId(), 2);
    panel->OnBackButtonClick();
    panel->OnTogglePrivacyClick(false);
    panel->OnLoginButtonClick();
    panel->OnServerLoginButtonClick();
    // Of the two login presses above just one reaches the login; the account form has no fields to
    // read here.
    EXPECT_EQ(logins.size(), 1u);
    panel->OnOpenNotice();
    panel->OnClickLoginRetry();
    SdkLoginFails();
    panel->CloseUI();
    Frames(1);
    // OpenPanel serves as a lookup by name: null means that the closed panel is no longer held.
    EXPECT_EQ(AppFramework::PanelManager::OpenPanel("ui_login_panel"), nullptr);
}

TEST_F(LoginScreenTest, AnSdkAnswerAfterTheScreenClosedChangesNothing) {
    Bundles();
    UI_Login_Panel_Update* panel = Open();
    panel->CloseUI();
    Frames(1);
    SdkLoginSucceeds("info");
    SdkLoginFails();
    // The flag is static, so it can still be read once the panel is gone.
    EXPECT_FALSE(UI_Login_Panel_Update::sdkLoginFailed) << "the closed screen's failure handler did not run";
}

TEST_F(LoginScreenTest, TheVersionLineTakesTheFourthPieceOrZero) {
    Client::SetClientVersion("2.0.7");
    // The first part of the line is the client version and the build is the fourth dotted piece of
    // the configured one: 1.2.3 has none and gives 0, and 1.2.3.45.6 gives 45, with the fifth
    // piece ignored.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"1.2.3", "v2.0.7 build 0 beta"}, {"1.2.3.4", "v2.0.7 build 4 beta"}, {"1.2.3.45.6", "v2.0.7 build 45 beta"}};
    Bundles();
    for (const auto& [version, line] : cases) {
        // The record is replaced before the panel opens, as the line is checked just as the
        // opening left it.
        ClientConfigRecord(version, 0);
        panelObject = nullptr;
        UI_Login_Panel_Update* panel = Open();
        EXPECT_EQ(panel->Text_VersionNumber->text(), line) << version;
        panel->CloseUI();
        Frames(1);
    }
}

TEST_F(LoginScreenTest, TheLogoNumberChoosesHiddenTemplateOrSprite) {
    Bundles();
    // What one logo number should lead to: whether the image and the root are active, the panel's
    // two flags, and whether the logo template is mounted and its resource held.
    struct Case {
        int logo;
        bool image, root, hidden, asImage, templateHeld;
    };
    // Only -1 hides the logo. The other numbers that are not positive, 0 and -3, mount the
    // template under the root, and 7 shows a sprite on the image instead.
    for (const Case& c : {Case{-1, false, false, true, false, false}, Case{0, false, true, false, false, true},
                          Case{-3, false, true, false, false, true}, Case{7, true, false, false, true, false}}) {
        ClientConfigRecord("1.2.3.4", c.logo);
        panelObject = nullptr;
        log.Clear();
        UI_Login_Panel_Update* panel = Open();
        // A few frames give the logo template time to load and be mounted.
        Frames(5);
        const std::string label = screentest::Join("logo ", screentest::Num(c.logo));
        EXPECT_EQ(panel->Obj_LogoImg->activeSelf(), c.image) << label;
        EXPECT_EQ(panel->Obj_LogoRoot->activeSelf(), c.root) << label;
        EXPECT_EQ(panel->logoHidden(), c.hidden) << label;
        EXPECT_EQ(panel->logoShownAsImage(), c.asImage) << label;
        EXPECT_EQ(panel->Obj_LogoRoot->transform()->Find("Logo") != nullptr, c.templateHeld) << label;
        EXPECT_EQ(AppFramework::ResourceManager::m_kPreloadDict.count("UI_P_Logo_01"), c.templateHeld ? 1u : 0u) << label;
        if (c.asImage) {
            // The sprite is still waiting to be loaded, so the test looks at the request filed
            // under the image's instance id. For logo 7 it must ask for item 7.
            const auto& pending = UITools::PendingImages();
            const auto it = pending.find(panel->Obj_LogoImg->GetComponent<engine::Image>()->GetInstanceID());
            ASSERT_NE(it, pending.end()) << label;
            EXPECT_EQ(it->second, UITools::ImageData(3, 7)) << label;
        }
        panel->CloseUI();
        Frames(1);
        // The template cases held the resource once and must give it back. For -1 and 7 nothing
        // was held, so a release at closing would log the error checked next; the log was cleared
        // before this case opened.
        EXPECT_EQ(AppFramework::ResourceManager::m_kPreloadDict.count("UI_P_Logo_01"), 0u) << label << ": released at closing";
        EXPECT_FALSE(log.Contains(engine::LogType::Error, "[ReleaseResource]")) << label << ": nothing released that was not held";
    }
}

TEST_F(LoginScreenTest, EachModeRefreshesItsNodes) {
    Bundles();
    UI_Login_Panel_Update* panel = OpenSignedIn();
    const std::vector<std::string> main = {"SwitchServer", "Notice", "ResetCache"};

    // The steps below share one panel, and each starts from the state the step before it left.
    Click(panel->Button_SelectServer->gameObject());
    EXPECT_EQ(panel->loginState(), State::SERVER_LIST);
    EXPECT_EQ(ShownNodes(panel), (std::vector<std::string>{"SelectServer", "Notice", "ResetCache"}));
    // Stops the test if the node is empty, as the next line takes child 0 unchecked. The blurred
    // backdrop has to be that first child, ahead of the list's own content.
    ASSERT_GT(panel->Node_SelectServer->transform()->childCount(), 0);
    EXPECT_EQ(panel->Node_SelectServer->transform()->GetChild(0)->gameObject()->name(), BlurShotManager::kMountedName);

    // Going back ends in SERVER_LOGIN, not in INITIAL, yet both states show the same nodes.
    Click(Find("Node_SelectServer/Button_Back"));
    EXPECT_EQ(panel->loginState(), State::SERVER_LOGIN);
    EXPECT_EQ(ShownNodes(panel), main);
    EXPECT_EQ(panel->Node_SelectServer->transform()->Find(BlurShotManager::kMountedName), nullptr) << "the backdrop is removed";

    // A failure takes the panel back to SDKLOGIN even though it was signed in, and this time the
    // button is shown so that the player can try again.
    SdkLoginFails();
    EXPECT_EQ(panel->loginState(), State::SDKLOGIN);
    EXPECT_EQ(ShownNodes(panel), std::vector<std::string>{"Sdk"});
    EXPECT_TRUE(panel->Button_Sdk_Login->activeSelf());
    EXPECT_TRUE(UI_Login_Panel_Update::sdkLoginFailed);

    // The press sends the second device login, after the opening's. The button and the failure
    // flag are cleared at once, before the answer comes.
    Click(panel->Button_Sdk_Login.get());
    EXPECT_EQ(DeviceLogins(), 2);
    EXPECT_FALSE(panel->Button_Sdk_Login->activeSelf());
    EXPECT_FALSE(UI_Login_Panel_Update::sdkLoginFailed);
    SdkLoginSucceeds("info");
    EXPECT_EQ(ShownNodes(panel), main);
}

TEST_F(LoginScreenTest, EnterStoresTheServerAndLogsInWithTheSdkResultAsPassword) {
    Manager();
    Bundles();
    UI_Login_Panel_Update* panel = OpenSignedIn();
    Click(panel->Button_GameEnter->gameObject());
    EXPECT_EQ(panel->loginState(), State::LOGIN);
    // The expected values are built from whichever server the panel chose: for server 2 they are
    // zone name "s2", login address "l2:1" and game address "g2:2".
    const std::int32_t chosen = panel->selectedServerId();
    EXPECT_EQ(Client::State().zone, chosen);
    EXPECT_EQ(Client::State().zoneName, screentest::Join("s", screentest::Num(chosen)));
    EXPECT_EQ(Client::State().loginUrls, std::vector<std::string>{screentest::Join("l", screentest::Num(chosen), ":1")});
    EXPECT_EQ(Client::State().gameUrls, std::vector<std::string>{screentest::Join("g", screentest::Num(chosen), ":2")});
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LastServer"), chosen);
    // The SDK way in has no account name, so "undefined" stands in its place, and the SDK's answer
    // is passed on unchanged as the password.
    EXPECT_EQ(logins, std::vector<std::string>{R"(undefined/{"id":"u1","token":"t1"})"});
    EXPECT_TRUE(LogHas("SDKLoginGame,hasCallSDKLogin:True,isShouldRelogin:False,hasReceiveRelogin:False,hasCallInitialize:False"));
    EXPECT_TRUE(LogHas("SDK login game start"));
    EXPECT_TRUE(LogHas("Account:undefined"));
    EXPECT_FALSE(AnyLogContains("t1")) << "the SDK result is never logged";
}

TEST_F(LoginScreenTest, TheSdkWayInDoesNotCheckMaintenance) {
    Manager();
    // The only server is under maintenance. The account form refuses such a server with a box, but
    // here the login must go out.
    Servers({{6, 4, "down"}});
    Bundles();
    UI_Login_Panel_Update* panel = OpenSignedIn();
    panel->OnServerLoginButtonClick();
    EXPECT_EQ(Client::State().zone, 6);
    EXPECT_EQ(logins.size(), 1u);
    // The manager may exist without an open box, so a box counts only when there is a view as
    // well. The view is asked for only if the manager exists.
    EXPECT_FALSE(UI_MessageBox_Manager::Exists() && UI_MessageBox_Manager::GetInst()->View() != nullptr);
}

// With answers that carry no information, the press sends login 1 and each of the first five
// answers starts one more, up to 6; the sixth answer starts none. With information in the third
// answer, the count stops at 3 and one game login goes out.
TEST_F(LoginScreenTest, OnePressStartsAtMostSixSdkLogins) {
    Manager();
    Bundles();
    struct Case {
        int answerWithInfoAt;  // 0: every attempt succeeds without login information
        int deviceLogins;
        std::size_t logins;
    };
    for (const Case& c : {Case{0, 6, 0}, Case{3, 3, 1}}) {
        panelObject = nullptr;
        bridge->calls.clear();
        logins.clear();
        // The information is static, so what one round received would otherwise let the next one
        // log in without asking the SDK.
        SDKManager::loginSDKCBInfo.reset();
        UI_Login_Panel_Update* panel = Open();
        // The opening's own login is answered first, without information, so that the press has to
        // start a new one. The recorded calls are then cleared, and DeviceLogins counts only what
        // the press caused.
        SdkLoginSucceedsWithoutInformation();
        bridge->calls.clear();
        panel->OnServerLoginButtonClick();
        // Goes on only while each answer has led to one more login: after the sixth the count is 6
        // while attempt is 7, and the loop ends. The bound of 8 lies above the limit of six, so a
        // seventh login would be seen.
        for (int attempt = 1; attempt <= 8 && DeviceLogins() == attempt; ++attempt) {
            if (attempt == c.answerWithInfoAt) SdkLoginSucceeds("late-info");
            else SdkLoginSucceedsWithoutInformation();
        }
        EXPECT_EQ(DeviceLogins(), c.deviceLogins) << c.answerWithInfoAt;
        EXPECT_EQ(logins.size(), c.logins) << c.answerWithInfoAt;
        EXPECT_EQ(panel->loginState(), State::INITIAL);
        // A login that got through resets the retry count, so the next press has its full number
        // of attempts. The round that gave up is not checked for this.
        if (c.logins > 0) {
            EXPECT_EQ(panel->sdkLoginRetryCount(), 0);
        }
        panel->CloseUI();
        Frames(1);
    }
}

TEST_F(LoginScreenTest, EnterWithoutAnySdkLoginOfThisRunDoesNothingMore) {
    Manager();
    Bundles();
    UI_Login_Panel_Update* panel = OpenSignedIn();
    SDKManager::Instance().OnSDKLoginGame("u", "n", "t");  // the login reply clears the pending flags
    // Drops the opening's device login from the record, so that 0 below means the press sent none.
    bridge->calls.clear();
    panel->OnServerLoginButtonClick();
    EXPECT_EQ(DeviceLogins(), 0);
    EXPECT_TRUE(logins.empty());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LastServer"), panel->selectedServerId()) << "the server is still stored";
}

TEST_F(LoginScreenTest, TheAccountFormChecksStoresAndLogsIn) {
    Manager();
    // Server 1 can be entered and server 2 is under maintenance; the cases choose between them by
    // number.
    Servers({{1, 3, "a"}, {2, 4, "down"}});
    Bundles();
    struct Case {
        const char* what;
        std::string account, password;
        std::int32_t server;
        bool remember;
        std::string box;  // empty: no box, the login starts
    };
    // The first three cases are refused with a box before anything is stored or sent. The last two
    // log in and differ in whether the password is remembered.
    const std::vector<Case> cases = {
        {"empty account", "", "pw", 1, true, "fill both"},
        {"empty password", "bob", "", 1, true, "fill both"},
        {"server under maintenance", "bob", "pw", 2, true, "maintenance"},
        {"remembered", "bob", "pw-9", 1, true, ""},
        {"not remembered", "carol", "pw-8", 1, false, ""},
    };
    UI_Login_Panel_Update* panel = OpenSignedIn();
    // How an edition brings the form up is its template's business; here it is simply shown.
    panel->Node_Login->SetActive(true);
    for (const Case& c : cases) {
        // Each case starts with empty plain preferences and an old protected password. The old one
        // shows that a remembered login overwrites it and that one not remembered deletes it.
        engine::PlayerPrefs::DeleteAll();
        engine::ProtectedPrefs::SetString("Password", "old");
        logins.clear();
        // The client state is reset so that the zone and addresses checked below come from this
        // case's login and not from an earlier one.
        Client::ResetState();
        // Chooses the server as a press on its list item does: the id goes into the static field,
        // then the handler reads it.
        UIServerItem::serverItemId = c.server;
        panel->OnServerItemButtonClick();
        panel->InputField_Account->SetText(c.account);
        panel->InputField_Password->SetText(c.password);
        panel->Toggle_RemPassword->SetIsOn(c.remember);
        Click(Find("Node_Login/Button_Login"));
        if (!c.box.empty()) {
            ASSERT_TRUE(UI_MessageBox_Manager::Exists()) << c.what;
            EXPECT_EQ(UI_MessageBox_Manager::GetInst()->View()->text_content->text(), c.box) << c.what;
            // The box is removed and a frame run, so that a box found in the next case is its own.
            UI_MessageBox_Manager::GetInst()->ClearAll();
            Frames(1);
            EXPECT_FALSE(engine::PlayerPrefs::HasKey("Account")) << c.what << ": nothing stored";
            EXPECT_TRUE(logins.empty()) << c.what << ": nothing sent";
            continue;
        }
        EXPECT_EQ(engine::PlayerPrefs::GetString("Account"), c.account) << c.what;
        EXPECT_EQ(engine::PlayerPrefs::GetInt("IsRemberPassword", -1), c.remember ? 1 : 0) << c.what;
        // An unticked toggle must also remove the "old" password stored above, not just leave the
        // new one unsaved.
        EXPECT_EQ(engine::ProtectedPrefs::HasKey("Password"), c.remember) << c.what;
        if (c.remember) {
            EXPECT_EQ(engine::ProtectedPrefs::GetString("Password"), c.password) << c.what;
        }
        EXPECT_FALSE(engine::PlayerPrefs::HasKey("Password")) << c.what << ": never in the plain store";
        EXPECT_EQ(logins, std::vector<std::string>{c.account + "/" + c.password}) << c.what;
        EXPECT_EQ(Client::State().zone, 1) << c.what << ": the form logs in to the chosen server";
        EXPECT_EQ(Client::State().loginUrls, std::vector<std::string>{"l1:1"}) << c.what;
        EXPECT_EQ(Client::State().gameUrls, std::vector<std::string>{"g1:2"}) << c.what;
        // The log is not cleared between the cases, so this covers everything logged since the
        // test began.
        EXPECT_FALSE(AnyLogContains(c.password)) << c.what;
    }
}

TEST_F(LoginScreenTest, PrivacyConsentGatesTheThreeButtonsOnlyWhenConfigured) {
    struct Case {
        std::optional<std::string> config;
        bool need;
    };
    // Only the first entry of "param" counts, and 1 is accepted as a number or as text: [1, 0]
    // asks for consent, while [0] and ["yes"] do not. A missing "param", text that is not JSON and
    // no configuration at all mean that no consent is needed.
    for (const Case& c : {Case{R"({"param": [1, 0]})", true}, Case{R"({"param": ["1"]})", true}, Case{R"({"param": [0]})", false},
                          Case{R"({"param": ["yes"]})", false}, Case{R"({"other": [1]})", false}, Case{"not json", false},
                          Case{std::nullopt, false}}) {
        const std::string label = c.config.value_or("<no configuration>");
        Bundles(c.config);
        panelObject = nullptr;
        log.Clear();
        UI_Login_Panel_Update* panel = OpenSignedIn();
        EXPECT_EQ(panel->needPrivacy(), c.need) << label;
        EXPECT_TRUE(LogHas(std::string("mIsNeedPrivacy ") + (c.need ? "True" : "False"))) << label;
        EXPECT_EQ(panel->Obj_PrivacyText->activeSelf(), c.need) << label;
        // Changing the toggle runs the panel's handler. The handler logs in every case, but it
        // disables the three buttons only where consent is needed; elsewhere they stay usable with
        // the toggle off.
        panel->Toggle_Privacy->SetIsOn(false);
        EXPECT_TRUE(LogHas("OnTogglePrivacyClick False")) << label;
        for (auto* b : {panel->Button_SelectServer.get(), panel->Button_GameEnter.get(), panel->Button_ChangeServer.get()})
            EXPECT_EQ(b->interactable(), !c.need) << label;
        // Giving consent must bring all three buttons back, whichever configuration was read.
        panel->Toggle_Privacy->SetIsOn(true);
        for (auto* b : {panel->Button_SelectServer.get(), panel->Button_GameEnter.get(), panel->Button_ChangeServer.get()})
            EXPECT_TRUE(b->interactable()) << label;
        panel->CloseUI();
        Frames(1);
    }
}

TEST_F(LoginScreenTest, ALinkInThePrivacyTextAndTheNoticeButtonReachLua) {
    StartLua();
    Bundles(R"({"param": [1]})");
    UI_Login_Panel_Update* panel = OpenSignedIn();
    // Invoking the event stands for a click on the link "terms". The log line gives the function's
    // name and the number of arguments, here 1, and not the argument itself.
    panel->Text_PrivacyText->onHrefClick().Invoke("terms");
    EXPECT_TRUE(LogHas("CallLuaFunction > OnHrefClick,1"));
    // Only a single argument is passed on to Lua. With the two given here the handler receives
    // nil, as the second recorded call below shows.
    UI_Login_Panel_Update::CallLuaFunction("Two", {std::string("a"), std::string("b")});
    // Remembered so that the click can be shown to leave the picture alone. There is no login
    // notice, so the click ends in the Lua hint.
    const auto* before = panel->Image_OpenNotice->material();
    Click(Find("Node_OpenNotice/Button_OpenNotice"));
    EXPECT_EQ(LuaCalls(), "EventManager.OnGlobalEvent OnCallUIPrivacyFunction OnHrefClick terms|"
                          "EventManager.OnGlobalEvent OnCallUIPrivacyFunction Two nil|"
                          "UICtrlManager.ShowNoLoginNoticeHint");
    EXPECT_EQ(panel->Image_OpenNotice->material(), before) << "the picture stays as it was";

    // Disabling takes the link's listener off, so the count stays at the three calls listed above.
    panel->OnDisable();
    panel->Text_PrivacyText->onHrefClick().Invoke("after");
    EXPECT_EQ(Eval("#calls"), "3") << "disabled: the link no longer reaches Lua";
}

// The notice manager's calls, with a login notice present.
struct RecordingNotices : INoticeManager {
    std::vector<std::string> shown;
    bool Load(const std::string&) override { return true; }
    // Only the login notice is reported as present, which is enough for the panel to show it and
    // to leave the button in its normal look.
    bool CheckNoticeExist(NoticeInfoType kind) override { return kind == NoticeInfoType::LoginNotice; }
    bool ShowNoticeUI(NoticeInfoType kind, std::function<void(engine::GameObject*)> onButton, const std::string& text,
                      const std::string& url, bool force) override {
        // Puts one call into one line: kind, text, address in brackets, whether it was forced, and
        // " action" if a button callback came with it. "3 notice [] once action" is thus kind 3
        // with an empty address, not forced, with a callback. The callback itself is not run.
        shown.push_back(screentest::Join(screentest::Num(static_cast<int>(kind)), " ", text, " [", url, "] ", force ? "force" : "once",
                                         onButton ? " action" : ""));
        return true;
    }
    void CloseNoticeUI() override {}
};

TEST_F(LoginScreenTest, ALoginNoticeShowsAfterTheSdkLoginAndOnTheButtonWithForce) {
    auto notices = std::make_shared<RecordingNotices>();
    // Installed before the panel opens, because the first notice is shown as soon as the SDK login
    // is answered.
    LaunchServices::Get().notices = notices;
    Bundles();
    UI_Login_Panel_Update* panel = OpenSignedIn();
    EXPECT_EQ(notices->shown, std::vector<std::string>{"3 notice [] once action"});
    EXPECT_EQ(panel->Image_OpenNotice->material(), nullptr) << "a notice: the button keeps its own look";
    Click(Find("Node_OpenNotice/Button_OpenNotice"));
    EXPECT_EQ(notices->shown, (std::vector<std::string>{"3 notice [] once action", "3 notice [] force action"}));

    // A login with a follow-up (the enter button's retry) shows no notice.
    SDKManager::loginSDKCBInfo.reset();
    panel->OnServerLoginButtonClick();
    SdkLoginSucceedsWithoutInformation();
    EXPECT_EQ(notices->shown.size(), 2u);
}

TEST_F(LoginScreenTest, ResetCacheAsksThenDeletesTheCacheReturnsToTheUpdateAndCollectsLua) {
    LoginManager* manager = Manager();
    StartLua();
    Bundles();
    OpenSignedIn();
    // The fixture opened this panel itself, so the manager is told of it here; the return to the
    // update can then close it.
    manager->OnLoginPanelCreated(panelObject);
    // A file planted in the download folder shows whether the cache was deleted.
    const auto cached = std::filesystem::path(ResourceUpdateModule::DPath_Url_WithPlatformNameWithBackSlant()) / "old.orbit3d";
    std::filesystem::create_directories(cached.parent_path());
    base::WriteAllText(cached, "x");
    // The table holds its key weakly and nothing else refers to that key, so the entry lasts only
    // until a collection runs. An empty table afterwards shows that one did.
    lua->DoString("weak = setmetatable({}, {__mode = 'k'}) weak[{}] = true");

    Click(Find("Node_ResetCache/Button_ResetCache"));
    ASSERT_TRUE(UI_MessageBox_Manager::Exists());
    EXPECT_EQ(UI_MessageBox_Manager::GetInst()->View()->text_content->text(), "reset?");
    // Cancelling comes first: the box goes away, the cached file stays and the manager does not
    // start to return.
    Click(UI_MessageBox_Manager::GetInst()->View()->btn_cancel.get());
    Frames(1);
    EXPECT_FALSE(UI_MessageBox_Manager::Exists() && UI_MessageBox_Manager::GetInst()->View() != nullptr);
    EXPECT_TRUE(std::filesystem::exists(cached));
    EXPECT_FALSE(manager->ReturningToLauncher());

    // The same button again, this time confirmed. The file and the Lua entry are checked right
    // after the click, and the panel's closing two frames later.
    Click(Find("Node_ResetCache/Button_ResetCache"));
    Click(UI_MessageBox_Manager::GetInst()->View()->btn_ok.get());
    EXPECT_FALSE(std::filesystem::exists(cached));
    EXPECT_TRUE(manager->ReturningToLauncher());
    EXPECT_EQ(Eval("next(weak)"), "nil") << "a full collection ran";
    Frames(2);
    EXPECT_EQ(AppFramework::PanelManager::OpenPanel("ui_login_panel"), nullptr) << "the return closed the screen";
}

TEST_F(LoginScreenTest, TheLoginManagerOpensHoldsAndClosesTheScreen) {
    LoginManager* manager = Manager();
    std::filesystem::create_directories(package() / "Resources" / "UIPrefab");
    // The picture is put into the built-in resources before the panel opens, as the background is
    // loaded from there.
    base::WriteAllBytes(package() / "Resources" / "UIPrefab" / "Loa_BackPage_01.png", engine::testing::Png(4, 4));
    Bundles();
    // Supplies an empty scene for whatever name is asked, so the login scene can be loaded without
    // a scene file.
    engine::SceneManager::AddSceneSource([](std::string_view name) -> std::optional<engine::SceneDocument> {
        engine::SceneDocument doc{std::string(name), "Scenes/" + std::string(name) + ".scene.json", -1, {}};
        doc.document = nlohmann::json::parse(R"({"roots": []})");
        return doc;
    });
    engine::SceneManager::LoadScene("Scenes_Login");
    ASSERT_TRUE(engine::SceneManager::GetSceneByName("Scenes_Login").isLoaded());
    manager->ShowLoginPanel();
    // The panel does not have to be there when ShowLoginPanel returns, so up to 30 frames are run,
    // ending as soon as the manager holds it.
    for (int i = 0; i < 30 && manager->LoginPanel() == nullptr; ++i) Frames(1);
    auto* panel = dynamic_cast<UI_Login_Panel_Update*>(manager->LoginPanel());
    ASSERT_NE(panel, nullptr) << "the manager holds the screen it created";
    Frames(2);
    SdkLoginSucceeds("info");
    ASSERT_NE(panel->Image_LoginBG->sprite(), nullptr) << "the background came from the built-in resources";
    // Taken before closing, since the panel may not be used afterwards. The sprite is checked
    // before the next frame runs, while the image object is still there.
    engine::Image* bg = panel->Image_LoginBG.get();
    manager->CloseLogin();
    EXPECT_EQ(bg->sprite(), nullptr);
    Frames(1);
    EXPECT_EQ(AppFramework::PanelManager::OpenPanel("ui_login_panel"), nullptr);
    EXPECT_EQ(manager->LoginPanel(), nullptr);
}

TEST_F(LoginScreenTest, ResumeRestartsAnSdkLoginInFlightButNotAFailedOne) {
    Bundles();
    UI_Login_Panel_Update* panel = Open();
    ASSERT_EQ(DeviceLogins(), 1);
    panel->OnApplicationPause(true);
    Frames(2);
    panel->OnApplicationPause(false);
    // Twenty frames fall short of the half second that a resume waits, and the twenty after them
    // pass it; only then is the second login sent.
    Frames(20);
    EXPECT_EQ(DeviceLogins(), 1) << "half a second first";
    Frames(20);
    EXPECT_EQ(DeviceLogins(), 2);

    // After a failure the panel is still in SDKLOGIN, so the state alone cannot decide about a
    // restart. Sixty frames are well past the delay, so an unchanged count means that none was
    // planned.
    SdkLoginFails();
    panel->OnApplicationPause(false);
    Frames(60);
    EXPECT_EQ(DeviceLogins(), 2) << "a failure waits for the retry button";

    SdkLoginSucceeds("info");
    panel->OnApplicationPause(false);
    Frames(60);
    EXPECT_EQ(DeviceLogins(), 2) << "signed in: nothing to restart";
}

}  // namespace
