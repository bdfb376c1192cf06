/*
 * Runs the login screen from its opening through the SDK login and the choice of a server to the
 * hand-over to LoginManager. loginState_ decides what is visible: handlers set it and
 * RefreshByState turns it into shown and hidden nodes. SDK answers return through callbacks,
 * success leading to the initial state and failure to the retry button. Enter and the account form
 * both write the chosen server into the client's run state before a login starts, because the
 * login takes its addresses from there. Closing must give back the background sprite and a logo
 * loaded as a prefab.
 */
#include "login/screen/UI_Login_Panel_Update.h"

#include <any>
#include <charconv>
#include <exception>
#include <span>

#include "base/Utf.h"
#include "core/Facade.h"
#include "core/ManagerName.h"
#include "core/ScriptHost.h"
#include "core/Util.h"
#include "data/JsonManager.h"
#include "data/LanguageService.h"
#include "data/UIConfigType.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/app/ProtectedPrefs.h"
#include "engine/assets/Resources.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "fx/AudioManager.h"
#include "fx/BlurShotManager.h"
#include "launch/LaunchServices.h"
#include "launch/config/Client.h"
#include "launch/config/PackageCustomCfgMgr.h"
#include "resources/PanelManager.h"
#include "resources/ResourceManager.h"
#include "sdk/device/SDKManager.h"
#include "ui/core/UITools.h"
#include "ui/core/UI_MessageBox_Manager.h"
#include "ui/text/TextPic.h"
#include "update/BundleLoadManager.h"
#include "update/ResourceUpdateModule.h"

namespace {

using State = UI_Login_Panel_Update::LoginState;

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// Accepts a reference to a game object or to a component, whose game object is then switched. An
// empty reference is skipped, so callers need no check for fields that were not assigned.
template <class T>
void SetActive(const engine::Ref<T>& ref, bool on) {
    T* target = ref.get();
    if (target == nullptr) return;
    // Decided at compile time, so each instantiation contains only the branch that fits its type.
    if constexpr (std::is_same_v<T, engine::GameObject>) {
        target->SetActive(on);
    } else {
        target->gameObject()->SetActive(on);
    }
}

std::string Text(TextType type, std::int32_t id) { return LanguageService::Instance().GetFromFile(type, id); }

// The OK box of the account form: empty title and button texts, the OK icon, need-unique and
// keep-previous on; its button closes it.
void ShowOkBox(const std::string& content) {
    UI_MessageBox_Manager::GetInst()->ShowMessageBox_OK(
        "", content, [] { UI_MessageBox_Manager::GetInst()->CloseUI(); }, "", "", /*isShowOkBtnIcon=*/true,
        /*needUnique=*/true, /*newRequest=*/true);
}

// A configuration value's text read as a 32-bit integer (surrounding blanks and a sign allowed).
std::optional<std::int32_t> IntegerText(const JsonValue& value) {
    std::string text;
    // A JSON integer is written out as digits, so 1 and "1" go through the same parse below.
    // Fractions, booleans and null give no value.
    if (value.is_string()) text = value.get<std::string>();
    else if (value.is_number_integer()) text = value.dump();
    else return std::nullopt;
    std::string_view t = base::Trim(text);
    // std::from_chars accepts a leading minus but no plus, so the plus is taken off here.
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    std::int32_t out = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
    // The whole text has to be consumed: " 1 " gives 1, but "1x" stops early and gives nothing.
    // 2147483648 is refused as out of range.
    if (t.empty() || ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
    return out;
}

}  // namespace

void UI_Login_Panel_Update::Register() {
    using P = UI_Login_Panel_Update;
    // The strings are the names by which the registry knows the fields. They are plain text, so
    // renaming a member does not rename its entry, and a changed string no longer matches data
    // that uses the old one.
    engine::ComponentRegistry::Register<P>("UI_Login_Panel_Update")
        .Field("Text_VersionNumber", &P::Text_VersionNumber)
        .Field("Obj_LogoImg", &P::Obj_LogoImg)
        .Field("Obj_LogoRoot", &P::Obj_LogoRoot)
        .Field("Node_SwitchServer", &P::Node_SwitchServer)
        .Field("Node_SelectServer", &P::Node_SelectServer)
        .Field("Node_Login", &P::Node_Login)
        .Field("InputField_Account", &P::InputField_Account)
        .Field("InputField_Password", &P::InputField_Password)
        .Field("Toggle_RemPassword", &P::Toggle_RemPassword)
        .Field("Button_SelectServer", &P::Button_SelectServer)
        .Field("Button_GameEnter", &P::Button_GameEnter)
        .Field("Button_ChangeServer", &P::Button_ChangeServer)
        .Field("Text_SelectServerName", &P::Text_SelectServerName)
        .Field("Image_SelectServerState", &P::Image_SelectServerState)
        .Field("Toggle_ServerOption", &P::Toggle_ServerOption)
        .Field("ToggleGroup_ServerOptionParent", &P::ToggleGroup_ServerOptionParent)
        .Field("Content_OptionScrollView", &P::Content_OptionScrollView)
        .Field("ScrollView_Option", &P::ScrollView_Option)
        .Field("Toggle_MyServerOption", &P::Toggle_MyServerOption)
        .Field("Grid_ServerContainer", &P::Grid_ServerContainer)
        .Field("Grid_RoleServerContainer", &P::Grid_RoleServerContainer)
        .Field("Button_FixServerItem", &P::Button_FixServerItem)
        .Field("Text_FixServerItemName", &P::Text_FixServerItemName)
        .Field("Image_FixServerItemState", &P::Image_FixServerItemState)
        .Field("Image_ServerItemHighlight", &P::Image_ServerItemHighlight)
        .Field("Button_ServerItem", &P::Button_ServerItem)
        .Field("Text_TitleRecommedServerName", &P::Text_TitleRecommedServerName)
        .Field("Text_TitleRoleServerName", &P::Text_TitleRoleServerName)
        .Field("Image_LoginBG", &P::Image_LoginBG)
        .Field("Image_OpenNotice", &P::Image_OpenNotice)
        .Field("Node_Sdk_Login_UI", &P::Node_Sdk_Login_UI)
        .Field("Button_Sdk_Login", &P::Button_Sdk_Login)
        .Field("Node_OpenNotice", &P::Node_OpenNotice)
        .Field("Node_ResetCache", &P::Node_ResetCache)
        .Field("Obj_PrivacyText", &P::Obj_PrivacyText)
        .Field("Text_PrivacyText", &P::Text_PrivacyText)
        .Field("Toggle_Privacy", &P::Toggle_Privacy)
        .Field("m_ServerOptionMax", &P::m_ServerOptionMax)
        .Field("Obj_LogoName", &P::Obj_LogoName)
        .Field("m_sBgPath", &P::m_sBgPath);
}

// Registers the handlers under text names, so they can be called by message. The names have to
// stay equal to those the senders use, since no compiler check connects the two.
void UI_Login_Panel_Update::Awake() {
    // Wraps a member function without parameters into the callable form that RegisterMessage
    // takes.
    auto bind = [this](const char* name, void (UI_Login_Panel_Update::*op)()) {
        RegisterMessage(name, std::function<void()>([this, op] { (this->*op)(); }));
    };
    bind("OnSwitchServerButtonClick", &UI_Login_Panel_Update::OnSwitchServerButtonClick);
    bind("OnBackButtonClick", &UI_Login_Panel_Update::OnBackButtonClick);
    bind("OnServerItemButtonClick", &UI_Login_Panel_Update::OnServerItemButtonClick);
    bind("DisplayServerList", &UI_Login_Panel_Update::DisplayServerList);
    bind("OnServerLoginButtonClick", &UI_Login_Panel_Update::OnServerLoginButtonClick);
    bind("OnLoginButtonClick", &UI_Login_Panel_Update::OnLoginButtonClick);
    bind("OnClickLoginRetry", &UI_Login_Panel_Update::OnClickLoginRetry);
    bind("OnOpenNotice", &UI_Login_Panel_Update::OnOpenNotice);
    bind("OnResetCache", &UI_Login_Panel_Update::OnResetCache);
    RegisterMessage("OnTogglePrivacyClick", [this](const std::any& value) {
        // The pointer form of any_cast returns null for a payload that is not a bool instead of
        // throwing. Such a message counts as switched off.
        const bool* on = std::any_cast<bool>(&value);
        OnTogglePrivacyClick(on != nullptr && *on);
    });
}

// ---- opening

void UI_Login_Panel_Update::Start() {
    // The opening routine waits for the end of the frame before it fills the panel, so the privacy
    // setting below is read before that.
    StartCoroutine(OpeningRoutine());
    ReadPrivacyConfig();
}

// Starts a fresh SDK login, or takes up a re-login that is already pending, and then fills the
// panel at the end of the frame.
engine::Routine UI_Login_Panel_Update::OpeningRoutine() {
    ResourceUpdateModule::GetInst().CloseUpdateUI();
    WriteVersionLine();
    engine::Debug::Log(std::string("SDKManager.hasReceiveRelogin:") + TrueFalse(SDKManager::hasReceiveRelogin) +
                       "SDKManager.isShouldRelogin:" + TrueFalse(SDKManager::isShouldRelogin));
    if (SDKManager::hasReceiveRelogin || SDKManager::isShouldRelogin) {
        // A re-login is pending: with its result already in, the refresh below shows the way in.
        if (!SDKManager::loginSDKCBInfo) loginState_ = State::SDKLOGIN;
    } else {
        // The ordinary opening. StartSdkLogin sets the SDK state, and its empty follow-up means
        // that success simply leads to the initial state with the notice.
        engine::Debug::Log("SDKLogin----");
        HideAllNodes();
        StartSdkLogin(nullptr);
    }
    // InitPanel draws whatever loginState_ holds by then, so an SDK answer that arrives during
    // this wait is kept.
    co_await engine::WaitForEndOfFrame{};
    InitPanel();
}

// Fills the form from the stored preferences and shows the nodes for the current state. A missing
// account or password becomes an empty field.
void UI_Login_Panel_Update::InitPanel() {
    ShowLogo();
    HideAllNodes();
    if (engine::InputField* account = InputField_Account.get()) account->SetText(engine::PlayerPrefs::GetString("Account", ""));
    if (engine::InputField* password = InputField_Password.get()) password->SetText(engine::ProtectedPrefs::GetString("Password", ""));
    if (engine::Toggle* remember = Toggle_RemPassword.get()) remember->SetIsOn(true);
    // Without a usable server list the setup ends here, with the nodes still hidden and no music
    // started.
    if (!SetUpServerList()) return;
    RefreshByState();
    auto* audio = AppFacade::Instance().GetManager<AudioManager>(ManagerName::AudioMgr);
    if (audio != nullptr) audio->Play(AppFramework::SoundType::BGM, 6);
}

// The first source that applies wins: review mode hides the logo, then comes the package's own
// picture, then the configured logo id. The two flags set on the way tell CloseUI whether a prefab
// has to be released.
void UI_Login_Panel_Update::ShowLogo() {
    if (ResourceUpdateModule::IsIOSSPMode) {
        HideLogo();
        return;
    }
    engine::Image* image = Obj_LogoImg ? Obj_LogoImg->GetComponent<engine::Image>() : nullptr;
    // The package picture is already set on the image when this returns true, so no id is looked
    // up and no prefab loaded.
    if (image != nullptr && PackageCustomSystem::PackageCustomCfgMgr::GetInst().SetLoginLogoImage(image)) {
        logoShownAsImage_ = true;
        SetActive(Obj_LogoImg, true);
        SetActive(Obj_LogoRoot, false);
        return;
    }
    const std::int32_t logoId = Client::LogoID();
    if (logoId == -1) {
        HideLogo();
        return;
    }
    logoHidden_ = false;
    // An id of -1 has left above. A positive id such as 3 is shown as an image, and 0 selects the
    // prefab under Obj_LogoRoot.
    logoShownAsImage_ = logoId > 0;
    SetActive(Obj_LogoImg, logoShownAsImage_);
    SetActive(Obj_LogoRoot, !logoShownAsImage_);
    if (logoShownAsImage_) {
        SetServerStateIcon(image, logoId);
        return;
    }
    // The load finishes later, possibly after the screen has closed, so the callback holds a
    // reference it can test rather than a bare this.
    engine::Ref<UI_Login_Panel_Update> self(this);
    AppFramework::ResourceManager::LoadPrefabAsync(Obj_LogoName, [self](const AppFramework::LoadedObject& loaded) {
        UI_Login_Panel_Update* panel = self.get();
        // The loaded object can be of several kinds. Anything other than an asset holding a game
        // object ends up as a null prefab.
        const Asset* asset = std::get_if<Asset>(&loaded);
        auto* prefab = asset != nullptr ? dynamic_cast<engine::GameObject*>(asset->get()) : nullptr;
        engine::GameObject* root = panel != nullptr ? panel->Obj_LogoRoot.get() : nullptr;
        // A screen closed meanwhile, or an object that is no scene object, gets no logo.
        if (prefab == nullptr || root == nullptr) return;
        BundleLoadManager::InstantiateObject(prefab, "Logo", root->transform());
    });
}

// Both flags are needed: a hidden logo is not shown as an image either, and without logoHidden_
// CloseUI would take it for a loaded prefab.
void UI_Login_Panel_Update::HideLogo() {
    logoShownAsImage_ = false;
    logoHidden_ = true;
    SetActive(Obj_LogoImg, false);
    SetActive(Obj_LogoRoot, false);
}

// Writes version, build number and a text from the language files. Without a client configuration
// the Version of a default ClientConfig is used.
void UI_Login_Panel_Update::WriteVersionLine() {
    const ClientConfig* config = Client::Client_Config();
    const std::string version = config != nullptr ? config->Version : ClientConfig().Version;
    // The build is the fourth piece; empty pieces count, as a plain split keeps them.
    std::string build = "0";
    std::size_t start = 0;
    // Walks from dot to dot until the piece with index 3. "1.2.3.45.6" gives 45, "1.2.3" runs out
    // of dots and keeps "0", and "1.2.3." gives an empty build.
    for (int piece = 0;; ++piece) {
        const std::size_t dot = version.find('.', start);
        if (piece == 3) {
            build = version.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
            break;
        }
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    if (engine::Text* line = Text_VersionNumber.get())
        line->SetText("v" + Client::Version() + " build " + build + " " + Text(TextType::HINT, 41));
}

// ---- refresh

void UI_Login_Panel_Update::HideAllNodes() {
    SetActive(Node_SwitchServer, false);
    SetActive(Node_SelectServer, false);
    SetActive(Node_Login, false);
    SetActive(Node_Sdk_Login_UI, false);
    SetActive(Node_OpenNotice, false);
    SetActive(Node_ResetCache, false);
}

// Makes the visible nodes match loginState_. It can be called repeatedly, since each case hides
// everything before showing its own nodes.
void UI_Login_Panel_Update::RefreshByState() {
    // Loads the background only while the image has no sprite, so later refreshes do not load it
    // again.
    if (engine::Image* bg = Image_LoginBG.get(); bg != nullptr && bg->sprite() == nullptr) {
        if (auto sprite = engine::Resources::Load<engine::Sprite>(m_sBgPath)) bg->SetSprite(sprite.get());
    }
    switch (loginState_) {
        case State::SERVER_LOGIN:
            // Coming back from the server list, the blurred backdrop has to go. After that the
            // screen is the same as in the initial state, hence the fall-through.
            BlurShotManager::Instance().Remove(0);
            [[fallthrough]];
        case State::INITIAL:
            HideAllNodes();
            SetActive(Node_SwitchServer, true);
            break;
        case State::SERVER_LIST:
            HideAllNodes();
            // The snapshot comes after the other nodes are hidden and before the list is shown, so
            // the list does not get into its own backdrop.
            BlurShotManager::Instance().Snapshot();
            BlurShotManager::Instance().Mount(Node_SelectServer.get(), 0.0f);
            SetActive(Node_SelectServer, true);
            break;
        case State::LOGIN:
            HideAllNodes();
            // The account form appears together with the server node, not in place of it.
            SetActive(Node_SwitchServer, true);
            SetActive(Node_Login, true);
            break;
        case State::SDKLOGIN:
            HideAllNodes();
            SetActive(Node_Sdk_Login_UI, true);
            break;
    }
    // Has to follow the switch, because each case has just hidden these two nodes. They stay away
    // only during the SDK login.
    const bool buttons = loginState_ != State::SDKLOGIN;
    SetActive(Node_OpenNotice, buttons);
    SetActive(Node_ResetCache, buttons);
}

void UI_Login_Panel_Update::OnSwitchServerButtonClick() {
    loginState_ = State::SERVER_LIST;
    // The list is filled before the refresh makes its node visible.
    DisplayServerList();
    RefreshByState();
}

void UI_Login_Panel_Update::OnBackButtonClick() {
    loginState_ = State::SERVER_LOGIN;
    RefreshByState();
}

// ---- SDK login

void UI_Login_Panel_Update::StartSdkLogin(std::function<void()> followUp) {
    // Clears the previous failure, which would otherwise keep PauseRoutine from renewing this
    // attempt after a resume.
    sdkLoginFailed = false;
    loginState_ = State::SDKLOGIN;
    // The retry button is hidden while an attempt runs and comes back only in OnSdkLoginFailed.
    SetActive(Button_Sdk_Login, false);
    // Lets a later SDKLoginGame pass its opening check.
    SDKManager::hasCallSDKLogin = true;
    // The answer may come after the panel is gone, so both callbacks test this reference before
    // they touch the panel.
    engine::Ref<UI_Login_Panel_Update> self(this);
    SDKManager& sdk = SDKManager::Instance();
    // Set before Login is called, so that a failure reported during the call already finds its
    // listener.
    sdk.SetLoginFailedListener([self] {
        if (UI_Login_Panel_Update* panel = self.get()) panel->OnSdkLoginFailed();
    });
    sdk.Login([self, followUp = std::move(followUp)] {
        if (UI_Login_Panel_Update* panel = self.get()) panel->OnSdkLoginSucceeded(followUp);
    });
}

void UI_Login_Panel_Update::OnSdkLoginSucceeded(const std::function<void()>& followUp) {
    // The notice opens only after a plain login. When a follow-up waits, the player is already
    // entering the game and it continues at once.
    EnterInitialState(!followUp);
    if (followUp) followUp();
}

void UI_Login_Panel_Update::OnSdkLoginFailed() {
    sdkLoginFailed = true;
    loginState_ = State::SDKLOGIN;
    RefreshByState();
    // The refresh shows the SDK node, but the button inside it has its own switch and is turned on
    // here.
    SetActive(Button_Sdk_Login, true);
}

void UI_Login_Panel_Update::EnterInitialState(bool showNotice) {
    loginState_ = State::INITIAL;
    RefreshByState();
    if (showNotice) AutoShowLoginNotice();
}

void UI_Login_Panel_Update::OnClickLoginRetry() { StartSdkLogin(nullptr); }

void UI_Login_Panel_Update::OnServerLoginButtonClick() {
    loginState_ = State::LOGIN;
    // The choice is looked up again among the visible servers. If it is not there, nothing is
    // stored and no login starts.
    const Server* server = FindVisibleServer(selectedServerId_);
    if (server == nullptr) return;
    StoreServer(*server);
    // Each press of enter gets its full number of retries.
    sdkLoginRetryCount_ = 0;
    SDKLoginGame();
}

// Copies the server's id, name and addresses into the client's run state, where the login finds
// them. The id is also kept as LastServer, which preselects the server at the next opening. A
// server without a name is stored with an empty one.
void UI_Login_Panel_Update::StoreServer(const Server& server) {
    Client::RunState& client = Client::State();
    client.zone = server.id;
    client.zoneName = server.name.value_or("");
    client.loginUrls = server.urls_login;
    client.gameUrls = server.urls_game;
    engine::PlayerPrefs::SetInt("LastServer", server.id);
}

// Enters the game with the SDK's result if there is one. Otherwise it starts another SDK login
// that comes back here through RetrySdkLoginGame.
void UI_Login_Panel_Update::SDKLoginGame() {
    engine::Debug::Log(std::string("SDKLoginGame,hasCallSDKLogin:") + TrueFalse(SDKManager::hasCallSDKLogin) +
                       ",isShouldRelogin:" + TrueFalse(SDKManager::isShouldRelogin) + ",hasReceiveRelogin:" +
                       TrueFalse(SDKManager::hasReceiveRelogin) + ",hasCallInitialize:" + TrueFalse(SDKManager::hasCallInitialize));
    // With all four flags off, no SDK login was called or is due, so there is nothing to continue.
    if (!SDKManager::hasCallSDKLogin && !SDKManager::isShouldRelogin && !SDKManager::hasReceiveRelogin &&
        !SDKManager::hasCallInitialize)
        return;
    // Used up here, so an initialisation opens the check above only once.
    SDKManager::hasCallInitialize = false;
    engine::Debug::Log("SDK login game start");
    if (SDKManager::loginSDKCBInfo) {
        LoginManager* manager = LoginManager::Instance();
        // A login that runs keeps the account it was started with.
        if (manager == nullptr || manager->LoginRunning()) return;
        // The account is a fixed word, because the SDK result passed as the password is what
        // identifies the player.
        manager->Account = "undefined";
        sdkLoginRetryCount_ = 0;
        manager->Password = *SDKManager::loginSDKCBInfo;
        // The SDK's login result is the password: only the account is logged.
        engine::Debug::Log("Account:" + manager->Account);
        manager->Login();
        return;
    }
    // Counted before the attempt starts, so the first retry already sees 1.
    ++sdkLoginRetryCount_;
    // Capturing this is enough here: the follow-up is called only by OnSdkLoginSucceeded, which is
    // reached after the panel reference was tested.
    StartSdkLogin([this] { RetrySdkLoginGame(); });
}

void UI_Login_Panel_Update::RetrySdkLoginGame() {
    // Bounds the loop when successes keep arriving without a result. Counts 1 to 5 go round again
    // and 6 stops, so one press starts at most six SDK logins.
    if (sdkLoginRetryCount_ <= 5) SDKLoginGame();
}

// ---- account form

void UI_Login_Panel_Update::OnLoginButtonClick() {
    const std::string account = InputField_Account ? InputField_Account->text() : std::string();
    const std::string password = InputField_Password ? InputField_Password->text() : std::string();
    if (account.empty() || password.empty()) {
        ShowOkBox(Text(TextType::INTERFACE, 1021));
        return;
    }
    // State 4, a server under maintenance, is refused with a message before anything is written.
    if (ServerListConfig::Instance().GetServerState(selectedServerId_) == 4) {
        ShowOkBox(Text(TextType::HINT, 32));
        return;
    }
    // The account is remembered in any case. The password is kept only with the toggle on and is
    // deleted otherwise, so an older one does not stay behind.
    engine::PlayerPrefs::SetString("Account", account);
    if (Toggle_RemPassword && Toggle_RemPassword->isOn()) {
        engine::PlayerPrefs::SetInt("IsRemberPassword", 1);
        engine::ProtectedPrefs::SetString("Password", password);
    } else {
        engine::PlayerPrefs::SetInt("IsRemberPassword", 0);
        engine::ProtectedPrefs::DeleteKey("Password");
    }
    // The form logs in to the chosen server as enter does: without its addresses in the client
    // record (enter not pressed first) the login would have no server to go to.
    if (const Server* server = FindVisibleServer(selectedServerId_)) StoreServer(*server);
    LoginManager* manager = LoginManager::Instance();
    // A login that is already running keeps its account and password. The preferences and the
    // server stored above remain changed even so.
    if (manager == nullptr || manager->LoginRunning()) return;
    manager->Account = account;
    manager->Password = password;
    manager->Login();
}

// ---- privacy

void UI_Login_Panel_Update::ReadPrivacyConfig() {
    const std::optional<std::string> text = AppFramework::ResourceManager::LoadMultiVersionConfig("normal/PrivacyConfig");
    if (text) {
        try {
            const std::optional<JsonValue> doc = JsonManager::Deserialize<JsonValue>(std::string_view(*text));
            if (doc && doc->is_object()) {
                for (const auto& [column, values] : doc->items()) {
                    // The configuration is a table of columns, each an array. Entries of another
                    // kind are skipped, so they cannot spoil the rest.
                    if (values.is_array()) privacyConfig_[column] = values.get<std::vector<JsonValue>>();
                }
            }
        } catch (const std::exception& e) {
            // Broken JSON or a wrong type is logged and does not stop the opening. The lookup
            // below then works with the columns read so far.
            engine::Debug::LogError(std::string("normal/PrivacyConfig is not a table: ") + e.what());
        }
        const auto param = privacyConfig_.find("param");
        if (param != privacyConfig_.end() && !param->second.empty()) {
            const std::optional<std::int32_t> first = IntegerText(param->second.front());
            needPrivacy_ = first && *first == 1;
        }
    }
    engine::Debug::Log(std::string("mIsNeedPrivacy ") + TrueFalse(needPrivacy_));
    SetActive(Obj_PrivacyText, needPrivacy_);
}

// The two listeners are kept in members because OnDisable has to remove the very same ones.
// Otherwise each hide and show would add another, and one click would be handled several times.
void UI_Login_Panel_Update::OnEnable() {
    if (TextPic* privacy = Text_PrivacyText.get()) {
        hrefListener_ = engine::Action<std::string>([this](std::string link) { OnPrivacyHrefClick(link); });
        privacy->onHrefClick().AddListener(hrefListener_);
    }
    if (engine::Toggle* toggle = Toggle_Privacy.get()) {
        privacyListener_ = engine::Action<bool>([this](bool on) { OnTogglePrivacyClick(on); });
        toggle->onValueChanged().AddListener(privacyListener_);
    }
}

void UI_Login_Panel_Update::OnDisable() {
    if (TextPic* privacy = Text_PrivacyText.get()) privacy->onHrefClick().RemoveListener(hrefListener_);
    if (engine::Toggle* toggle = Toggle_Privacy.get()) toggle->onValueChanged().RemoveListener(privacyListener_);
}

void UI_Login_Panel_Update::OnTogglePrivacyClick(bool isOn) {
    engine::Debug::Log(std::string("OnTogglePrivacyClick ") + TrueFalse(isOn));
    // Where no consent is asked for, the toggle must not lock the buttons.
    if (!needPrivacy_) return;
    // Ties the three ways onward, choosing a server, entering and changing the server, to the
    // consent. The loop takes pointers, so the references are not copied.
    for (const auto* button : {&Button_SelectServer, &Button_GameEnter, &Button_ChangeServer}) {
        if (engine::Button* b = button->get()) b->SetInteractable(isOn);
    }
}

void UI_Login_Panel_Update::OnPrivacyHrefClick(const std::string& link) { CallLuaFunction("OnHrefClick", {link}); }

// Passes a function name and its argument to the script side as a global event. Exactly one
// argument is forwarded; any other number arrives as an empty value.
void UI_Login_Panel_Update::CallLuaFunction(const std::string& name, const AppFramework::LuaArgs& args) {
    engine::Debug::Log("CallLuaFunction > " + name + "," + std::to_string(args.size()));
    AppFramework::Util::CallMethod(
        "EventManager", "OnGlobalEvent",
        {std::string("OnCallUIPrivacyFunction"), name, args.size() == 1 ? args.front() : AppFramework::LuaValue()});
}

// ---- notice and cache

void UI_Login_Panel_Update::AutoShowLoginNotice() {
    const std::string caption = Text(TextType::INTERFACE, 1024);
    const std::shared_ptr<INoticeManager>& notices = LaunchServices::Get().notices;
    // A missing notice manager counts as no notice.
    const bool exists = notices && notices->CheckNoticeExist(NoticeInfoType::LoginNotice);
    if (exists) notices->ShowNoticeUI(NoticeInfoType::LoginNotice, [](engine::GameObject*) {}, caption, "", false);
    // The button turns grey when there is no notice but is not disabled here. A click is answered
    // by OnOpenNotice, which then shows a hint.
    UITools::SetGrayImageType(Image_OpenNotice.get(), !exists);
}

void UI_Login_Panel_Update::OnOpenNotice() {
    const std::shared_ptr<INoticeManager>& notices = LaunchServices::Get().notices;
    // Asked again at the click, so the answer does not depend on what was true when the login
    // succeeded.
    if (!notices || !notices->CheckNoticeExist(NoticeInfoType::LoginNotice)) {
        AppFramework::Util::CallMethod("UICtrlManager", "ShowNoLoginNoticeHint");
        return;
    }
    notices->ShowNoticeUI(NoticeInfoType::LoginNotice, [](engine::GameObject*) {}, Text(TextType::INTERFACE, 1024), "", true);
}

// Asks before deleting the local cache. The button callbacks capture nothing of the panel, so they
// work even if it closes while the box is open.
void UI_Login_Panel_Update::OnResetCache() {
    const std::string question =
        LanguageService::Instance().GetFromFileWithParam(TextType::INTERFACE, 521, std::span<const base::FormatArg>());
    UI_MessageBox_Manager::GetInst()->ShowMessageBox_OKCancel(
        "", question,
        [] {
            // The cache is deleted before the jump to the update check, so that the check already
            // finds it gone. The script memory is collected last.
            ResourceUpdateModule::GetInst().DeleteLocalCache();
            UI_MessageBox_Manager::GetInst()->CloseUI();
            if (LoginManager* manager = LoginManager::Instance()) manager->JumpToCheckUpdate();
            if (AppFramework::IScriptHost* host = AppFramework::IScriptHost::Find()) host->LuaGC();
        },
        [] { UI_MessageBox_Manager::GetInst()->CloseUI(); }, nullptr, nullptr, /*cancelBtnShow=*/true, "", "",
        /*isShowOkBtnIcon=*/true, /*needUnique=*/true, /*newRequest=*/true);
}

// ---- closing, pause and resume

void UI_Login_Panel_Update::CloseUI() {
    if (engine::Image* bg = Image_LoginBG.get(); bg != nullptr && bg->sprite() != nullptr) {
        // The pointer is kept, and the image lets go of the sprite before it is unloaded, so the
        // image never refers to an unloaded asset.
        engine::Sprite* sprite = bg->sprite();
        bg->SetSprite(nullptr);
        engine::Resources::UnloadAsset(sprite);
    }
    // Read before the panel's object goes.
    const bool releaseLogo = !logoShownAsImage_ && !logoHidden_;
    // A copy, because the member may disappear with the panel while the name is still needed for
    // the release.
    const std::string logoName = Obj_LogoName;
    AppFramework::PanelManager::ClosePanelUI(gameObject());
    // Applies only to the prefab logo: id 0 leads here, whereas a picture or a hidden logo has no
    // prefab to release.
    if (releaseLogo) AppFramework::ResourceManager::ReleaseResource(logoName);
}

void UI_Login_Panel_Update::OnApplicationPause(bool paused) { StartCoroutine(PauseRoutine(paused)); }

// Pausing changes nothing. Resuming starts the SDK login again if the player came back without an
// answer to it.
engine::Routine UI_Login_Panel_Update::PauseRoutine(bool paused) {
    if (paused) {
        co_await engine::WaitForEndOfFrame{};
        co_return;
    }
    // Gives an answer that arrives together with the return to the app time to come in before the
    // state is judged.
    co_await engine::WaitForSeconds(0.5f);
    // A failed attempt waits for the retry button; a pending one with its result in needs nothing.
    if (loginState_ == State::SDKLOGIN && !SDKManager::loginSDKCBInfo && !sdkLoginFailed) StartSdkLogin(nullptr);
    co_await engine::WaitForEndOfFrame{};
}
