/*
 * Connects the core's login interface to the live LoginManager and fills the login-related slots
 * of the core services. Calls from the core go through a stateless adapter that looks the manager
 * up each time and does nothing, or returns a neutral value, while there is none. Waiting requests
 * travel the other way: the manager's seams call the installed login service, which passes them to
 * the UI's overlay if one is set. InstallLogin has to run before anything uses services.login or
 * those seams.
 */
#include "login/LoginInstall.h"

#include <memory>
#include <utility>

#include "launch/ServerListConfig.h"
#include "login/LoginManager.h"
#include "login/UI_LoginQueue_Panel_Update.h"
#include "login/account/AccountScreens.h"
#include "login/screen/LoginRecord.h"
#include "login/screen/UI_Login_Panel_Update.h"

namespace login {
namespace {

// Holds no pointer to the manager or the overlay, so either can be created, replaced or destroyed
// without reinstalling this object.
class LoginSystem : public AppFramework::ILoginSystem {
public:
    bool IsInGame() override { return M() != nullptr && M()->IsInGame(); }
    void Logout() override {
        if (auto* m = M()) m->Logout();
    }
    void JumpToCheckUpdate() override {
        if (auto* m = M()) m->JumpToCheckUpdate();
    }
    // The token is moved on to the manager; with no manager, the reply is dropped and this
    // reference to the token ends with the call.
    void OnLoginVerifyRep(bool success, std::shared_ptr<google::protobuf::Message> token) override {
        if (auto* m = M()) m->OnLoginVerifyRep(success, std::move(token));
    }
    void OnGameVerifyRep(bool success) override {
        if (auto* m = M()) m->OnGameVerifyRep(success);
    }
    void ReadyToEnterGame() override {
        if (auto* m = M()) m->ReadyToEnterGame();
    }
    void QueueToEnterGame(int waitnum) override {
        if (auto* m = M()) m->QueueToEnterGame(waitnum);
    }
    void OnLogout(int reason) override {
        if (auto* m = M()) m->OnLogout(reason);
    }
    // Without a manager this gives 0, the same value as when no refusal is recorded, so callers
    // cannot tell the two apart. A code set while there is no manager is not kept for a later one.
    int ErrorCodeVerify() override { return M() ? M()->errorcode_verify : 0; }
    void SetErrorCodeVerify(int code) override {
        if (auto* m = M()) m->errorcode_verify = code;
    }
    void ShowLoginPanel() override {
        if (auto* m = M()) m->ShowLoginPanel();
    }

    // The waiting overlay is the UI's (CoreServices::waiting); none installed, nobody to tell.
    void CreateWaitingPanel() override {
        if (auto* overlay = Overlay()) overlay->Create();
    }
    void SetForceSilentMode(bool on) override {
        if (auto* overlay = Overlay()) overlay->SetForceSilentMode(on);
    }
    void SetSilentMode(bool on) override {
        if (auto* overlay = Overlay()) overlay->SetSilentMode(on);
    }
    // The group's server list; a server without a name reads as the empty text.
    std::string GetServerNameByID(int id) override {
        return ServerListConfig::Instance().GetServerNameByID(id).value_or(std::string());
    }
    void AddLoginRecord(int zone, int level) override { LoginRecord::Add({zone, level}); }
    void ShowWaiting(int kind, std::optional<float> delay) override {
        if (auto* overlay = Overlay()) overlay->ShowUI(kind, delay);
    }
    void HideWaiting(int kind) override {
        if (auto* overlay = Overlay()) overlay->HideUI(kind);
    }

private:
    static LoginManager* M() { return LoginManager::Instance(); }
    // Read from the global services at each call, so an overlay installed after InstallLogin is
    // still found. The raw pointer is only borrowed for the call; the services keep ownership.
    static AppFramework::IWaitingOverlay* Overlay() { return AppFramework::CoreServices::Get().waiting.get(); }
};

}  // namespace

void InstallLogin(AppFramework::CoreServices& services) {
    LoginManager::Register();
    UI_LoginQueue_Panel_Update::Register();
    UI_Login_Panel_Update::Register();
    account::RegisterAccountScreens();
    services.publisherSignIn = account::MakePublisherSignIn();
    services.login = std::make_unique<LoginSystem>();
    // Only stores a factory: no manager exists until the core calls it with a facade and a name.
    services.loginManager = [](Facade& facade, const std::string& name) -> engine::Component* {
        return facade.AddManager<LoginManager>(name);
    };
    auto& seams = LoginManager::Seams();
    // Looked up at each call: a later install may replace the seam.
    seams.ensureWaiting = [&services] { services.login->CreateWaitingPanel(); };
    // Passing nullopt leaves the delay unspecified, so the choice falls to the overlay's ShowUI.
    seams.showWaiting = [&services](int kind) { services.login->ShowWaiting(kind, std::nullopt); };
    seams.hideWaiting = [&services](int kind) { services.login->HideWaiting(kind); };
}

}  // namespace login
