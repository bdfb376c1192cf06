#pragma once
// The login screen: version line, logo and background, the chosen server with the server list
// (LoginServerList.cpp), and the two ways in, the device SDK's login and the account form. It never
// talks to a server: every login goes through LoginManager::Login after the chosen server is in the
// client record. The template binds its controls to the operations by the names registered in
// Awake (engine::EventBinding). Main thread only; the SDK's answers come on it too.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/LuaValue.h"
#include "data/JsonValue.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/UIEvent.h"
#include "launch/ServerListConfig.h"
#include "login/LoginManager.h"
#include "login/screen/LoginRecord.h"
#include "net/ServerItemData.h"

namespace engine {
class Button;
class GameObject;
class Image;
class InputField;
class RectTransform;
class ScrollRect;
class Text;
class Toggle;
class ToggleGroup;
}
class TextPic;

class UI_Login_Panel_Update : public engine::Behaviour, public ILoginPanel {
public:
    enum class LoginState : std::int32_t { INITIAL = 0, SERVER_LOGIN = 1, SERVER_LIST = 2, LOGIN = 3, SDKLOGIN = 4 };
    using Server = ServerListConfig::ServerList::Server;

    // ---- template children (each may be absent)
    engine::Ref<engine::Text> Text_VersionNumber;
    engine::Ref<engine::GameObject> Obj_LogoImg, Obj_LogoRoot;
    engine::Ref<engine::GameObject> Node_SwitchServer, Node_SelectServer, Node_Login;
    engine::Ref<engine::InputField> InputField_Account, InputField_Password;
    engine::Ref<engine::Toggle> Toggle_RemPassword;
    engine::Ref<engine::Button> Button_SelectServer, Button_GameEnter, Button_ChangeServer;
    engine::Ref<engine::Text> Text_SelectServerName;
    engine::Ref<engine::Image> Image_SelectServerState;
    engine::Ref<engine::Toggle> Toggle_ServerOption;
    engine::Ref<engine::GameObject> ToggleGroup_ServerOptionParent;
    engine::Ref<engine::RectTransform> Content_OptionScrollView;
    engine::Ref<engine::ScrollRect> ScrollView_Option;
    engine::Ref<engine::Toggle> Toggle_MyServerOption;
    engine::Ref<engine::GameObject> Grid_ServerContainer, Grid_RoleServerContainer;
    engine::Ref<engine::Button> Button_FixServerItem;
    engine::Ref<engine::Text> Text_FixServerItemName;
    engine::Ref<engine::Image> Image_FixServerItemState, Image_ServerItemHighlight;
    engine::Ref<engine::GameObject> Button_ServerItem;
    engine::Ref<engine::Text> Text_TitleRecommedServerName, Text_TitleRoleServerName;
    engine::Ref<engine::Image> Image_LoginBG, Image_OpenNotice;
    engine::Ref<engine::GameObject> Node_Sdk_Login_UI, Button_Sdk_Login, Node_OpenNotice, Node_ResetCache, Obj_PrivacyText;
    engine::Ref<TextPic> Text_PrivacyText;
    engine::Ref<engine::Toggle> Toggle_Privacy;

    // ---- settings
    std::int32_t m_ServerOptionMax = 8;
    std::string Obj_LogoName = "UI_P_Logo_01";
    std::string m_sBgPath = "UIPrefab/Loa_BackPage_01";

    // The last SDK login attempt reported failure; outlives the screen.
    static inline bool sdkLoginFailed = false;

    // Registers the component with its template fields.
    static void Register();

    // ---- engine callbacks
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

    // ---- operations the template's controls call
    void OnSwitchServerButtonClick();
    void OnBackButtonClick();
    void OnServerItemButtonClick();
    void DisplayServerList();
    void OnServerLoginButtonClick();
    void OnLoginButtonClick();
    void OnClickLoginRetry();
    void OnOpenNotice();
    void OnResetCache();
    void OnTogglePrivacyClick(bool isOn);
    static void CallLuaFunction(const std::string& name, const AppFramework::LuaArgs& args);

    // ---- called by the login manager
    void CloseUI() override;

    // ---- server list
    const Server* FindVisibleServer(std::int32_t id) const;

    // ---- inspection
    LoginState loginState() const { return loginState_; }
    std::int32_t selectedServerId() const { return selectedServerId_; }
    std::int32_t recommendedServerId() const { return recommendedServerId_; }
    std::int32_t sdkLoginRetryCount() const { return sdkLoginRetryCount_; }
    bool needPrivacy() const { return needPrivacy_; }
    bool logoShownAsImage() const { return logoShownAsImage_; }
    bool logoHidden() const { return logoHidden_; }
    const std::vector<Server>& visibleServers() const { return visibleServers_; }
    const std::vector<engine::Ref<engine::GameObject>>& pageItems() const { return pageItems_; }
    const std::vector<engine::Ref<engine::GameObject>>& optionToggles() const { return optionToggles_; }
    const std::vector<std::pair<std::int32_t, std::vector<ServerItemData>>>& serverPages() const { return serverPages_; }

private:
    engine::Routine OpeningRoutine();
    engine::Routine PauseRoutine(bool paused);
    void InitPanel();
    void ShowLogo();
    void HideLogo();
    void RefreshByState();
    void HideAllNodes();
    void WriteVersionLine();
    void ReadPrivacyConfig();
    void OnPrivacyHrefClick(const std::string& link);

    void StartSdkLogin(std::function<void()> followUp);
    void OnSdkLoginSucceeded(const std::function<void()>& followUp);
    void OnSdkLoginFailed();
    void EnterInitialState(bool showNotice);
    void SDKLoginGame();
    void RetrySdkLoginGame();
    // The client record's zone, name and addresses and "LastServer" become the server's.
    static void StoreServer(const Server& server);
    void AutoShowLoginNotice();

    // ---- server list (LoginServerList.cpp)
    // False when no server is visible: the screen then shows nothing more.
    bool SetUpServerList();
    void PickRecommendedServer();
    void ShowLastServer();
    void BuildServerPages();
    void SetOptionListHeight(std::size_t entries);
    void BuildRoleServerList();
    void ShowServerPage();
    void ShowServerLine(engine::Text* name, engine::Image* state, std::int32_t id, const std::string& serverName,
                        std::int32_t serverState) const;
    void SetServerStateIcon(engine::Image* image, std::int32_t sprite) const;
    std::string ServerLine(std::int32_t id, const std::string& name) const;
    static std::int32_t PageOf(std::int32_t id);

    LoginState loginState_ = LoginState::INITIAL;
    std::int32_t selectedServerId_ = 0;
    std::int32_t recommendedServerId_ = 0;
    std::int32_t sdkLoginRetryCount_ = 0;
    bool logoShownAsImage_ = false;
    bool logoHidden_ = false;
    bool needPrivacy_ = false;
    std::map<std::string, std::vector<JsonValue>> privacyConfig_;

    std::vector<Server> visibleServers_;
    std::vector<engine::Ref<engine::GameObject>> pageItems_;
    std::vector<engine::Ref<engine::GameObject>> optionToggles_;
    std::vector<std::pair<std::int32_t, std::vector<ServerItemData>>> serverPages_;
    std::vector<LoginRecord::Data> loginRecords_;

    // Kept so that OnDisable removes exactly what OnEnable added.
    engine::Action<std::string> hrefListener_;
    engine::Action<bool> privacyListener_;
};
