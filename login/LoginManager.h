#pragma once
// The login manager: the one long-lived component that takes the client from the login screen
// into the game, keeps the token, forwards the verification replies to the waiting step, runs
// the re-login after a lost connection, and ends sessions (SessionEnd.cpp). Main thread only.
//
// What it needs from folders above it (the game manager, the SDK front end, the waiting overlay,
// the server list, the notice panel) it reaches through LoginManager::Seams(), which the
// composition root fills; the defaults do nothing (or report "none") so tests can record calls.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "core/Base.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "login/steps/LoginStepHost.h"

namespace Packet {
class Token;
}
namespace google::protobuf {
class Message;
}

// The login screen as the login manager holds it; the login screen's component implements it.
class ILoginPanel {
public:
    virtual ~ILoginPanel() = default;
    virtual void CloseUI() = 0;
};

// A verification step run once: Start's routine ends with ErrorCode set (0 none, 1 network,
// 2 verify; the data retransmission reports 0 for success).
class ILoginStep {
public:
    virtual ~ILoginStep() = default;
    virtual engine::Routine Start() = 0;
    virtual int ErrorCode() const = 0;
};

// The game-entry step of a session.
class IGameEnterStep {
public:
    virtual ~IGameEnterStep() = default;
    virtual void Wait() = 0;
    virtual void Ready() = 0;
    virtual void Queue(int place) = 0;
    virtual void Close() = 0;
    virtual engine::Routine Start() = 0;
    // Start's routine gave up waiting for the server's first answer.
    virtual bool TimedOut() const = 0;
};

// The armed watcher for a lost connection.
class IAutoReloginWait {
public:
    virtual ~IAutoReloginWait() = default;
    virtual void Close() = 0;
    virtual engine::Routine Start() = 0;
};

struct LoginSeams {
    // The steps (LoginSteps.cpp makes the defaults).
    std::function<std::unique_ptr<ILoginStep>()> loginVerify, gameVerify, gameReverify, dataRetrans;
    std::function<std::unique_ptr<IGameEnterStep>()> gameEnter;
    std::function<std::unique_ptr<IAutoReloginWait>()> reloginWait;

    // The game manager: added under "GameManager" (or found) and initialised; its reset routine.
    std::function<void()> initGameManager;
    std::function<engine::Routine()> resetGameManager;
    std::function<bool()> isReviewMode;
    // The login panel's component on a created panel object (none: the panel has no such component).
    std::function<ILoginPanel*(engine::GameObject*)> findLoginPanel;

    // The waiting overlay: ensure it exists, one hold of a kind up (the default delay) or down,
    // destroy it for good.
    std::function<void()> ensureWaiting;
    std::function<void(int kind)> showWaiting, hideWaiting;
    std::function<void()> closeWaitingForGood;

    // The server list's state of a server id (0 unknown; 2 is BURST).
    std::function<int(int serverId)> serverState;
    // The login notice panel closed.
    std::function<void()> closeNoticeUI;
    // The resource manager's ResourceLoadOk and ResourceLoading cleared.
    std::function<void()> clearResourceFlags;

    // The resource re-check (the launch flow's by default) and its outcome; the update module
    // released when the resources are outdated.
    std::function<engine::Routine()> recheck;
    std::function<bool()> isRecheckOk;
    std::function<void()> releaseUpdateModule;
    // The login flow's message boxes (loginbox below by default): an OK box or an OK/Cancel box
    // with a hint text; the actions run after the box has closed. clearBoxes forgets them all.
    std::function<void(int hint, bool okCancel, std::function<void()> onOk, std::function<void()> onCancel)> showBox;
    std::function<void()> clearBoxes;

    // The device SDK (SDKManager by default, InstallSdkSeams).
    std::function<void()> sdkLogout, sdkLogoutDoNotNeedRep, sdkExitGame;
    std::function<std::string(const std::string& key)> platformConfig;  // "" for a missing key
    std::function<void(bool)> setSupportThirdPay;
    std::function<void()> quitApplication;
};

// Fills the step makers with the defaults (LoginSteps.cpp).
void InstallDefaultLoginSteps(LoginSeams& seams);
// Fills the device SDK's calls with the SDK front end's (SDKManager): the two logouts, the exit,
// the platform configuration and the external payment switch.
void InstallSdkSeams(LoginSeams& seams);

class LoginManager : public Manager, public LoginStepHost {
public:
    enum ErrorCodeConnect : std::int32_t { CONNECT_ERROR_NONE = 0, CONNECT_ERROR_UNUSUAL = 1, CONNECT_ERROR_TIMEOUT = 2 };
    enum ErrorCodeVerify : std::int32_t {
        VERIFY_ERROR_NONE = 0,
        VERIFY_ERROR_LOGIN_PARAM = 1,
        VERIFY_ERROR_LOGIN_PASSWORD = 2,
        VERIFY_ERROR_GAME_VERIFY = 5,
        VERIFY_ERROR_GAME_OVERLOAD = 6,
    };
    // The steps' outcomes.
    static constexpr int ERROR_NONE = 0, ERROR_NETWORK = 1, ERROR_VERIFY = 2;

    static LoginManager* Instance() { return instance_.get(); }
    static LoginSeams& Seams();
    // Registers the component type.
    static void Register();

    std::function<void()> LoginSuccessHandler;
    std::function<void()> GameReadyHandler;
    base::Event<bool> LoginVerifiedHandler;
    base::Event<bool> GameVerifiedHandler;
    std::string Account;
    std::string Password;  // never logged
    std::int32_t errorcode_connect = CONNECT_ERROR_NONE;
    std::int32_t errorcode_verify = VERIFY_ERROR_NONE;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // ---- the login (LoginManager.cpp)
    void ShowLoginPanel();
    void OnLoginPanelCreated(engine::GameObject* panel);
    void Login();
    void AccountLogin();
    void Relogin() override;
    void LoginVerifyReq() override;
    void GameVerifyReq(bool isfirst) override;
    void OnLoginVerifyRep(bool verified, std::shared_ptr<google::protobuf::Message> token);
    void OnGameVerifyRep(bool verified);
    void ReadyToEnterGame();
    void QueueToEnterGame(std::int32_t place);
    void CheckIsSupportThirdPay(const std::string& userId);
    // The token's accid; throws std::logic_error while no token is stored.
    std::uint64_t Accid() const;
    const google::protobuf::Message* Token() const { return token_.get(); }

    // ---- the session end (SessionEnd.cpp)
    void CloseLogin();
    void UnLogin() override;
    void Logout();
    void OnLogout(std::int32_t reason);
    void ForceLogOut();
    void SwitchAccount();
    void ExitGame();
    void JumpToCheckUpdate();
    bool IsInGame() const;

    // ---- what the steps reach (LoginStepHost)
    base::Event<bool>& LoginVerifiedEvent() override { return LoginVerifiedHandler; }
    base::Event<bool>& GameVerifiedEvent() override { return GameVerifiedHandler; }
    int ErrorCodeVerify() override { return errorcode_verify; }

    // ---- inspection
    bool LoginReached() const { return loginReached_; }
    bool ReturningToLauncher() const { return returningToLauncher_; }
    // A login runs, from its start to the end of the game entry's wait (or its failure, or that
    // wait's time-out): a new Login is ignored until then.
    bool LoginRunning() const { return loginRunning_; }
    IAutoReloginWait* ReloginWait() const { return reloginWait_.get(); }
    IGameEnterStep* GameEnter() const { return gameEnter_.get(); }
    ILoginPanel* LoginPanel() const { return loginPanel_; }
    void SetLoginPanel(ILoginPanel* panel, engine::Component* owner);

private:
    engine::Routine RecheckRoutine(std::function<void()> callback);
    engine::Routine LoginRoutine();
    engine::Routine ReloginRoutine();
    engine::Routine ResetToLauncherRoutine();
    void StartAutoReloginWait();
    void StartGameEnter();
    engine::Routine GameEnterRoutine();
    // The dialog of a failed step: the verify error by the recorded code, else the network one.
    void ShowStepError(int errorcode, bool relogin);
    void ShowLoginNetworkError();
    void ShowNetworkRetry();
    void ShowVerifyError(std::int32_t code);
    void ReturnToLauncher();
    void CloseSessionSteps();  // the wait, then the game entry, closed and dropped
    // The re-check, login and re-login routines belong to one session: a return to the launcher
    // stops them, so none resumes into the closed connection or acts on the next start's.
    void StartSessionRoutine(engine::Routine routine);
    void StopSessionRoutines();
    void HandleBackKey();

    static inline engine::Ref<LoginManager> instance_;

    bool loginReached_ = false;
    std::shared_ptr<google::protobuf::Message> token_;
    std::unique_ptr<IAutoReloginWait> reloginWait_;
    std::unique_ptr<IGameEnterStep> gameEnter_;
    ILoginPanel* loginPanel_ = nullptr;
    engine::Ref<engine::Component> loginPanelOwner_;  // tells whether the panel still exists
    bool recheckRunning_ = false;
    bool loginRunning_ = false;
    bool returningToLauncher_ = false;
    std::vector<engine::Coroutine> sessionRoutines_;
    bool goto_login_ = false;
};

// The message-box form of the login flow: empty title, the hint text, empty button texts, OK
// icon, need-unique and keep-previous on; each button first closes the box.
namespace loginbox {
void ShowOK(int hint, std::function<void()> onOk);
void ShowOKCancel(int hint, std::function<void()> onOk, std::function<void()> onCancel);
}  // namespace loginbox
