/*
 * Takes the client from the login screen into the game as a chain of coroutines: a resource
 * re-check, the account verification, the game verification, then the game entry's wait. Other
 * subsystems are reached largely through one process-wide table of callables, built with defaults
 * on first use and replaceable entry by entry. Flags mark a running re-check or login so that a
 * second request is dropped, and a session's routines are kept in a list so that they can be
 * stopped together. Server replies arrive through separate calls, which store the token and raise
 * the events the steps wait on.
 */
#include "login/LoginManager.h"

#include <nlohmann/json.hpp>

#include <map>
#include <stdexcept>

#include "engine/core/Debug.h"
#include "data/LanguageService.h"
#include "data/UtilityHelp.h"
#include "engine/app/Input.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "launch/LaunchManager.h"
#include "launch/LoginNoticeManager.h"
#include "launch/ServerListConfig.h"
#include "launch/config/Client.h"
#include "messages/Player.h"
#include "net/Net.h"
#include "net/proto/Login.pb.h"
#include "net/proto/PacketId.pb.h"
#include "resources/PanelManager.h"
#include "sdk/device/SDKManager.h"
#include "resources/ResourceManager.h"
#include "engine/app/Application.h"
#include "ui/core/UI_Logo_Panel.h"
#include "ui/core/UI_MessageBox_Manager.h"
#include "ui/core/UI_Waiting_Panel_Manager.h"
#include "update/ResourceUpdateModule.h"

namespace {

constexpr int kNetConnecting = 0;  // FloatType.NETCONNECTING
constexpr int kServerBurst = 2;    // ServerState.BURST

// Skips a seam that nobody filled; calling an empty std::function would throw
// std::bad_function_call. Seams invoked without this helper, such as recheck, loginVerify or
// showBox, must therefore be set before a login starts.
template <class F, class... A>
void Call(const F& fn, A&&... args) {
    if (fn) fn(std::forward<A>(args)...);
}

// The text is looked up when a box is shown, not kept, so it follows the language service's state
// at that moment.
std::string Hint(int number) {
    return LanguageService::Instance().GetFromFileWithParam(TextType::HINT, number);
}

}  // namespace

namespace loginbox {

void ShowOK(int hint, std::function<void()> onOk) {
    UI_MessageBox_Manager::GetInst()->ShowMessageBox_OK(
        "", Hint(hint),
        [onOk = std::move(onOk)] {
            // Closing comes before the action because the action may open the next box; closing
            // afterwards would hit that one instead.
            UI_MessageBox_Manager::GetInst()->CloseUI();
            if (onOk) onOk();
        },
        "", "", /*isShowOkBtnIcon=*/true, /*needUnique=*/true, /*newRequest=*/true);
}

void ShowOKCancel(int hint, std::function<void()> onOk, std::function<void()> onCancel) {
    UI_MessageBox_Manager::GetInst()->ShowMessageBox_OKCancel(
        "", Hint(hint),
        [onOk = std::move(onOk)] {
            UI_MessageBox_Manager::GetInst()->CloseUI();
            if (onOk) onOk();
        },
        [onCancel = std::move(onCancel)] {
            UI_MessageBox_Manager::GetInst()->CloseUI();
            // An empty onCancel is allowed and leaves Cancel as a plain close, which the login's
            // network box relies on.
            if (onCancel) onCancel();
        },
        nullptr, nullptr, /*cancelBtnShow=*/true, "", "", /*isShowOkBtnIcon=*/true, /*needUnique=*/true,
        /*newRequest=*/true);
}

}  // namespace loginbox

// The lambdas capture nothing and ask SDKManager at each call, so the seams may be installed
// before the SDK front end has its bridge.
void InstallSdkSeams(LoginSeams& seams) {
    seams.sdkLogout = [] { SDKManager::Instance().Logout(); };
    seams.sdkLogoutDoNotNeedRep = [] { SDKManager::Instance().LogoutDoNotNeedRep(); };
    seams.sdkExitGame = [] { SDKManager::Instance().ExitGame(); };
    seams.platformConfig = [](const std::string& key) { return SDKManager::platformConfig().GetData(key); };
    seams.setSupportThirdPay = [](bool on) { SDKManager::SetSupportThirdPay(on); };
}

LoginSeams& LoginManager::Seams() {
    // A function-local static: the defaults are built once, on the first call, and later
    // assignments to the returned reference stay in force for the whole process.
    static LoginSeams seams = [] {
        LoginSeams made;
        InstallDefaultLoginSteps(made);
        InstallSdkSeams(made);
        made.recheck = [] { return LaunchManager::Instance().ReCheckResUpdate(); };
        made.isRecheckOk = [] { return LaunchManager::Instance().IsRecheckOk(); };
        made.releaseUpdateModule = [] { ResourceUpdateModule::GetInst().ReleaseModule(); };
        made.showBox = [](int hint, bool okCancel, std::function<void()> onOk, std::function<void()> onCancel) {
            // Only the two-button form takes onCancel; for a plain OK box it is dropped.
            if (okCancel) loginbox::ShowOKCancel(hint, std::move(onOk), std::move(onCancel));
            else loginbox::ShowOK(hint, std::move(onOk));
        };
        made.clearResourceFlags = [] {
            if (AppFramework::ResourceManager* resources = AppFramework::ResourceManager::GetInst()) {
                resources->ResourceLoadOk = false;
                resources->ResourceLoading = false;
            }
        };
        made.findLoginPanel = [](engine::GameObject* go) -> ILoginPanel* {
            for (const auto& component : go->components()) {
                // A cross cast, because ILoginPanel is not part of the component hierarchy. The
                // first component that implements it wins, and an object without one yields null.
                if (auto* panel = dynamic_cast<ILoginPanel*>(component.get())) return panel;
            }
            return nullptr;
        };
        made.quitApplication = [] { engine::Application::Quit(); };
        made.serverState = [](int id) { return ServerListConfig::Instance().GetServerState(id); };
        made.closeNoticeUI = [] { LoginNoticeManager::Instance().CloseNoticeUI(); };
        made.closeWaitingForGood = [] {
            // Existence is asked first, so no overlay instance is requested merely to be closed.
            if (UI_Waiting_Panel_Manager::IsExist()) UI_Waiting_Panel_Manager::GetInstance()->ClosedUI();
        };
        made.clearBoxes = [] {
            if (UI_MessageBox_Manager* boxes = UI_MessageBox_Manager::GetInst()) boxes->ClearAll();
        };
        return made;
    }();
    return seams;
}

void LoginManager::Register() {
    engine::ComponentRegistry::Register<LoginManager>("LoginManager");
}

// Publishes the manager both as the instance and as the host the steps talk to. The object must
// outlive scene loads, since the session continues after the login scene is replaced.
void LoginManager::Awake() {
    instance_ = engine::Ref<LoginManager>(this);
    LoginStepHost::SetCurrent(this);
    engine::Object::DontDestroyOnLoad(gameObject());
}

// Each registration is withdrawn only if it still names this object; a manager that woke later has
// taken both over and must keep them.
void LoginManager::OnDestroy() {
    if (instance_.get() == this) instance_ = engine::Ref<LoginManager>();
    if (LoginStepHost::Current() == this) LoginStepHost::SetCurrent(nullptr);
}

void LoginManager::Update() { HandleBackKey(); }

// ---- the login screen

void LoginManager::ShowLoginPanel() {
    // Outside the login scene no panel is made, and the call only ensures the waiting overlay.
    // Inside it, the game manager is initialised before the panel is requested.
    if (engine::SceneManager::GetSceneByName("Scenes_Login").isLoaded()) {
        Call(Seams().initGameManager);
        const bool review = Seams().isReviewMode && Seams().isReviewMode();
        std::string path = "ui_login_panel";
        if (review) {
            const ClientConfig* config = Client::Client_Config();
            // The configured ReviewUI is the suffix of the panel's name: a value of "2" asks for
            // "ui_review_login_panel_2".
            path = "ui_review_login_panel_" + (config ? config->ReviewUI : std::string());
        }
        // The callback holds a Ref instead of this, so a panel that arrives after the manager's
        // destruction is ignored.
        engine::Ref<LoginManager> self(this);
        AppFramework::PanelManager::CreatePanel(
            path,
            [self](engine::GameObject* panel) {
                if (LoginManager* manager = self.get()) manager->OnLoginPanelCreated(panel);
            },
            /*local=*/false);
    }
    Call(Seams().ensureWaiting);
}

void LoginManager::OnLoginPanelCreated(engine::GameObject* panel) {
    // A template that did not load gives no panel: the login screen was not reached.
    if (panel == nullptr) return;
    // A panel object without an ILoginPanel component leaves the stored pointer null, yet the
    // login screen still counts as reached, which is what the back key depends on.
    ILoginPanel* component = Seams().findLoginPanel ? Seams().findLoginPanel(panel) : nullptr;
    SetLoginPanel(component, dynamic_cast<engine::Component*>(component));
    loginReached_ = true;
    if (UI_Logo_Panel* logo = UI_Logo_Panel::GetInst()) logo->CloseUI();
}

// The two members must change together: the raw pointer is used for calls, and the Ref to the same
// object's component tells whether that pointer is still alive.
void LoginManager::SetLoginPanel(ILoginPanel* panel, engine::Component* owner) {
    loginPanel_ = panel;
    loginPanelOwner_ = engine::Ref<engine::Component>(owner);
}

// ---- starting a login

void LoginManager::Login() {
    if (loginRunning_) return;
    // Review mode goes straight to the account login, with no resource re-check. The running flag
    // is not set here but in AccountLogin; until then a repeated Login is stopped by the
    // re-check's own guard.
    if (Seams().isReviewMode && Seams().isReviewMode()) {
        AccountLogin();
        return;
    }
    StartSessionRoutine(RecheckRoutine([this] { AccountLogin(); }));
}

void LoginManager::AccountLogin() {
    // One login at a time: a second one (an enter key the waiting overlay does not block) would
    // close the running login's connection, whose failure box would then cover the second.
    if (loginRunning_) return;
    Player::Self().Init();
    // Set before the routine starts, so that a second call in the same frame is already refused.
    loginRunning_ = true;
    StartSessionRoutine(LoginRoutine());
}

void LoginManager::StartSessionRoutine(engine::Routine routine) {
    // Finished handles are dropped at each start, which keeps the list from growing with every
    // retry of a long session.
    std::erase_if(sessionRoutines_, [](const engine::Coroutine& c) { return !c.running(); });
    sessionRoutines_.push_back(StartCoroutine(std::move(routine)));
}

void LoginManager::StopSessionRoutines() {
    // Moved out first: a routine stopped here may be the one that asked for the return.
    std::vector<engine::Coroutine> running = std::move(sessionRoutines_);
    // A moved-from vector has unspecified contents, so it is emptied explicitly before the next
    // session adds to it.
    sessionRoutines_.clear();
    for (const engine::Coroutine& c : running) StopCoroutine(c);
    // A stopped routine does not reach the lines that clear its own flag. Without these resets the
    // next Login would be ignored for good.
    recheckRunning_ = false;
    loginRunning_ = false;
}

engine::Routine LoginManager::RecheckRoutine(std::function<void()> callback) {
    // A second re-check ends here and drops its callback: two quick Login calls give one re-check
    // and one account login.
    if (recheckRunning_) co_return;
    recheckRunning_ = true;
    co_await Seams().recheck();
    // Cleared before the callback, because the callback may be Login, which starts a re-check of
    // its own and would otherwise be turned away by the guard above.
    recheckRunning_ = false;
    if (Seams().isRecheckOk()) {
        if (callback) callback();
    } else {
        // Outdated resources cannot be used to log in: the update module is released, then the
        // logout leads back to the launcher.
        Call(Seams().releaseUpdateModule);
        Logout();
    }
}

// ---- the login and re-login routines

engine::Routine LoginManager::LoginRoutine() {
    bool success = false;
    engine::Debug::Log("登录开始");
    Call(Seams().showWaiting, kNetConnecting);
    // The steps are owned by the coroutine's frame and so stay alive across the awaits. A step's
    // ErrorCode is read only after its routine has ended.
    std::unique_ptr<ILoginStep> loginStep = Seams().loginVerify();
    std::unique_ptr<ILoginStep> gameStep;
    co_await loginStep->Start();
    if (loginStep->ErrorCode() == ERROR_NONE) {
        // The account verification's connection is closed before the game step is made, so the two
        // verifications do not share one.
        Net::Instance()->Close();
        gameStep = Seams().gameVerify();
        co_await gameStep->Start();
        if (gameStep->ErrorCode() == ERROR_NONE) {
            success = true;
            loginStep.reset();
            gameStep.reset();
        } else {
            // The box is requested while the waiting hold is still up; the hold is taken down at
            // the routine's end.
            ShowStepError(gameStep->ErrorCode(), /*relogin=*/false);
            engine::Debug::Log("游戏验证失败");
        }
    } else {
        ShowStepError(loginStep->ErrorCode(), /*relogin=*/false);
        engine::Debug::Log("登录验证失败");
    }
    engine::Debug::Log("登录结束");
    // A login that succeeded runs on through the game entry's wait, whose end clears the flag.
    if (!success) loginRunning_ = false;
    if (success) {
        Net::Instance()->StartHeartBeat();
        if (LoginSuccessHandler) LoginSuccessHandler();
        // The handler's scripts may have ended the session: nothing to wait on or enter then.
        if (returningToLauncher_) {
            loginRunning_ = false;
            co_return;
        }
        // The watcher for a lost connection is armed before the game entry starts, so a loss
        // during the entry's wait is already covered.
        StartAutoReloginWait();
        StartGameEnter();
    }
    Call(Seams().hideWaiting, kNetConnecting);
}

void LoginManager::Relogin() { StartSessionRoutine(ReloginRoutine()); }

// Unlike a first login, this neither raises LoginSuccessHandler nor starts a game entry: the
// player is already in a session, so only the connection, the missed data and the watcher are
// renewed.
engine::Routine LoginManager::ReloginRoutine() {
    bool success = false;
    engine::Debug::Log("重登开始");
    Call(Seams().showWaiting, kNetConnecting);
    std::unique_ptr<ILoginStep> reverify = Seams().gameReverify();
    std::unique_ptr<ILoginStep> retrans;
    co_await reverify->Start();
    if (reverify->ErrorCode() == ERROR_NONE) {
        retrans = Seams().dataRetrans();
        co_await retrans->Start();
        if (retrans->ErrorCode() == ERROR_NONE) {
            success = true;
            reverify.reset();
            retrans.reset();
        }
    } else {
        ShowStepError(reverify->ErrorCode(), /*relogin=*/true);
        engine::Debug::Log("游戏重新验证失败");
    }
    Call(Seams().hideWaiting, kNetConnecting);
    engine::Debug::Log("重登结束");
    if (success) {
        Net::Instance()->StartHeartBeat();
        StartAutoReloginWait();
    }
}

void LoginManager::StartAutoReloginWait() {
    // A previous wait is replaced, not closed: it has ended with the loss that led here.
    reloginWait_ = Seams().reloginWait();
    // Started outside the session list, so StopSessionRoutines does not end it; ending the session
    // closes the step itself.
    StartCoroutine(reloginWait_->Start());
}

void LoginManager::StartGameEnter() {
    // The step may already exist, because the server's ready or queue message can arrive before
    // the login routine ends. Reusing it keeps what it was told.
    if (!gameEnter_) gameEnter_ = Seams().gameEnter();
    gameEnter_->Wait();
    StartCoroutine(GameEnterRoutine());
}

engine::Routine LoginManager::GameEnterRoutine() {
    // Kept to recognise the step after the await. By then the session may have dropped or replaced
    // it, so the member is compared with this pointer before the step is asked anything.
    IGameEnterStep* step = gameEnter_.get();
    co_await step->Start();
    // The wait for the server and the queue are over: the roles come, or the player was sent back.
    loginRunning_ = false;
    // The server took the token but never said the game is ready: leave it as a cancelled queue
    // does (the re-login wait closed first, so the disconnection starts no re-login) and ask with
    // the login's network box, whose OK logs in again.
    if (gameEnter_.get() == step && step->TimedOut()) {
        UnLogin();
        ShowLoginNetworkError();
    }
}

// ---- requests and replies

void LoginManager::LoginVerifyReq() {
    Packet::LoginReq req;
    req.set_zone(Client::State().zone);
    req.set_platform(Client::SDKChannel());
    req.set_account(Account);
    req.set_password(Password);
    req.set_sdk_id(Client::sdkid());
    // With no stored server the id is 0. Any state but burst asks for login with registration; for
    // example, last server 4 in state 2 sends MODE_LOGIN_ONLY.
    const int lastServer = engine::PlayerPrefs::GetInt("LastServer", 0);
    const int state = Seams().serverState ? Seams().serverState(lastServer) : 0;
    req.set_mode(state == kServerBurst ? Packet::LoginReq::MODE_LOGIN_ONLY : Packet::LoginReq::MODE_LOGIN_REGISTER);
    Net::Instance()->Send(Packet::LOGIN_REQ, req, false);
}

void LoginManager::GameVerifyReq(bool isfirst) {
    // Touching mutable_token would mark the field as present, so without a stored token the
    // request goes out with the field unset.
    Packet::TokenLoginReq req;
    // CopyFrom keeps the token's unknown fields, so the server gets it back byte for byte.
    if (token_) req.mutable_token()->CopyFrom(*token_);
    req.set_isfirst(isfirst);
    Net::Instance()->Send(Packet::TOKEN_LOGIN_REQ, req, false);
}

void LoginManager::OnLoginVerifyRep(bool verified, std::shared_ptr<google::protobuf::Message> token) {
    // Stored before the event is raised, so a subscriber that sends the game verification finds
    // the new token. A refusal also discards a token kept from an earlier login.
    token_ = verified ? std::move(token) : nullptr;
    if (!LoginVerifiedHandler.Empty()) LoginVerifiedHandler.Raise(verified);
}

void LoginManager::OnGameVerifyRep(bool verified) {
    if (!GameVerifiedHandler.Empty()) GameVerifiedHandler.Raise(verified);
}

void LoginManager::ReadyToEnterGame() {
    // A server message that precedes StartGameEnter creates the step, which the login routine
    // later picks up instead of making its own.
    if (!gameEnter_) gameEnter_ = Seams().gameEnter();
    gameEnter_->Ready();
}

void LoginManager::QueueToEnterGame(std::int32_t place) {
    if (!gameEnter_) gameEnter_ = Seams().gameEnter();
    gameEnter_->Queue(place);
}

std::uint64_t LoginManager::Accid() const {
    // The cast gives null both for an empty token_ and for a message of another type, so both
    // cases end in the same exception.
    const auto* token = dynamic_cast<const Packet::Token*>(token_.get());
    if (token == nullptr) throw std::logic_error("LoginManager.Accid: no token is stored");
    return token->accid();
}

// ---- dialogs

void LoginManager::ShowStepError(int errorcode, bool relogin) {
    // The step's outcome picks the kind of box, and errorcode_verify the text. The relogin flag
    // matters only for failures other than a refusal.
    if (errorcode == ERROR_VERIFY) ShowVerifyError(errorcode_verify);
    else if (relogin) ShowNetworkRetry();
    else ShowLoginNetworkError();
}

void LoginManager::ShowLoginNetworkError() {
    engine::Ref<LoginManager> self(this);
    Seams().showBox(
        10, true,
        [self] {
            // Outside review mode one press of OK re-checks twice: once here, and once more in the
            // Login that follows.
            if (LoginManager* m = self.get()) m->StartSessionRoutine(m->RecheckRoutine([m] { m->Login(); }));
        },
        nullptr);
}

void LoginManager::ShowNetworkRetry() {
    engine::Ref<LoginManager> self(this);
    Seams().showBox(
        10, true,
        [self] {
            if (LoginManager* m = self.get()) m->Relogin();
        },
        [self] {
            // Unlike the login's network box, Cancel has an action here: it gives the session up
            // and returns to the update check.
            if (LoginManager* m = self.get()) m->JumpToCheckUpdate();
        });
}

void LoginManager::ShowVerifyError(std::int32_t code) {
    int hint = 38;
    // Reset for each refusal, so only VERIFY_ERROR_GAME_VERIFY makes OK leave the login screen.
    // Code 5 shows hint 9 and leaves; code 6 shows hint 40 and stays; an unlisted code such as 99
    // shows hint 38 and stays.
    goto_login_ = false;
    switch (code) {
        case VERIFY_ERROR_LOGIN_PARAM:
        case VERIFY_ERROR_LOGIN_PASSWORD: hint = 1; break;
        case VERIFY_ERROR_GAME_VERIFY: hint = 9; goto_login_ = true; break;
        case VERIFY_ERROR_GAME_OVERLOAD: hint = 40; break;
        default: break;
    }
    engine::Ref<LoginManager> self(this);
    Seams().showBox(hint, false, [self] {
        LoginManager* m = self.get();
        // The flag is read when OK is pressed, not when the box is made.
        if (m == nullptr || !m->goto_login_) return;
        Net::Instance()->Disconnect();
        m->JumpToCheckUpdate();
    }, nullptr);
}

// ---- the external payment check

void LoginManager::CheckIsSupportThirdPay(const std::string& userId) {
    auto config = [](const char* key) { return Seams().platformConfig ? Seams().platformConfig(key) : std::string(); };
    std::map<std::string, std::string> fields{
        {"userId", userId}, {"appId", config("app_id")}, {"channelId", config("channel_id")}};
    const std::string url = config("extra_params");
    // Without an address the switch is turned off at once and no request is sent.
    if (url.find("http") == std::string::npos) {
        Call(Seams().setSupportThirdPay, false);
        return;
    }
    auto post = std::make_unique<PostWWWRoutine>(url, std::move(fields), [](const PostWWWResult& result) {
        // Stays 0 on each failure path, so an unreadable reply turns the switch off.
        std::int32_t code = 0;
        try {
            const nlohmann::json body = nlohmann::json::parse(result.text);
            const nlohmann::json& entry = body.at("code");
            // The code may come as a number or as its text.
            const std::string text = entry.is_string() ? entry.get<std::string>() : entry.dump();
            std::size_t used = 0;
            long long value = 0;
            try {
                value = std::stoll(text, &used, 10);
            } catch (const std::exception&) {
                used = 0;
            }
            // The whole text must have been consumed: "1e5" stops after one of three characters
            // and leaves the code at 0. The range test keeps the cast from narrowing a larger
            // number into a different one.
            if (used == text.size() && value >= INT32_MIN && value <= INT32_MAX) code = static_cast<std::int32_t>(value);
        } catch (const std::exception& e) {
            engine::Debug::LogError(std::string("get thirdpay exception:") + e.what());
            code = 0;
        }
        Call(Seams().setSupportThirdPay, code == 100000);
    });
    StartCoroutine(PostWWWRoutine::Run(std::move(post)));
}
