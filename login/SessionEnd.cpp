// The end of a session: leaving the game server, the full logout, the server's logout
// notification, the script-asked boxes and the one reset that ends in the launcher scene. Every
// disconnection made here is preceded by closing the re-login wait, so it starts no re-login.
#include "engine/app/Input.h"
#include "engine/core/Scene.h"
#include "login/LoginManager.h"
#include "messages/Player.h"
#include "net/Net.h"
#include "net/proto/Login.pb.h"
#include "net/proto/PacketId.pb.h"

namespace {

bool SceneLoaded(const char* name) { return engine::SceneManager::GetSceneByName(name).isLoaded(); }

template <class F>
void Call(const F& fn) {
    if (fn) fn();
}

}  // namespace

void LoginManager::CloseLogin() {
    if (loginPanel_ != nullptr && loginPanelOwner_.get() != nullptr) loginPanel_->CloseUI();
    loginPanel_ = nullptr;
    loginPanelOwner_ = engine::Ref<engine::Component>();
}

void LoginManager::CloseSessionSteps() {
    if (reloginWait_) reloginWait_->Close();
    reloginWait_.reset();
    if (gameEnter_) gameEnter_->Close();
    gameEnter_.reset();
}

void LoginManager::UnLogin() {
    Net::Instance()->Send(Packet::LOGOUT_REQ, Packet::LogoutReq(), false);
    CloseSessionSteps();
    Net::Instance()->Disconnect();
}

void LoginManager::Logout() {
    CloseLogin();
    Call(Seams().closeNoticeUI);
    UnLogin();
    ReturnToLauncher();
}

void LoginManager::OnLogout(std::int32_t reason) {
    if (reloginWait_) reloginWait_->Close();
    reloginWait_.reset();
    Net::Instance()->Disconnect();
    if (gameEnter_) gameEnter_->Close();
    gameEnter_.reset();
    int hint = 0;
    switch (reason) {
        case Packet::LogoutNtf::LOGOUT_KICKOUT: hint = 15; break;
        case Packet::LogoutNtf::LOGOUT_REPLACE: hint = 11; break;
        case Packet::LogoutNtf::LOGOUT_CLOSE: hint = 32; break;
        default: break;  // active, unknown and any other value: straight back
    }
    if (hint == 0) {
        JumpToCheckUpdate();
        return;
    }
    engine::Ref<LoginManager> self(this);
    Seams().showBox(hint, false, [self] {
        if (LoginManager* m = self.get()) m->JumpToCheckUpdate();
    }, nullptr);
}

void LoginManager::ForceLogOut() {
    Seams().showBox(45, false, [] { Call(Seams().sdkLogout); }, nullptr);
}

void LoginManager::SwitchAccount() {
    Seams().showBox(12, true, [] { Call(Seams().sdkLogout); }, nullptr);
}

void LoginManager::ExitGame() {
    Seams().showBox(13, true, [] { Call(Seams().quitApplication); }, nullptr);
}

void LoginManager::JumpToCheckUpdate() {
    Call(Seams().sdkLogoutDoNotNeedRep);
    ReturnToLauncher();
}

void LoginManager::ReturnToLauncher() {
    if (returningToLauncher_) return;
    loginReached_ = false;
    returningToLauncher_ = true;
    Call(Seams().closeWaitingForGood);
    CloseLogin();
    CloseSessionSteps();
    StopSessionRoutines();
    Net::Instance()->Close();
    Player::Self().OnLogout();
    Player::Self().Release();
    Call(Seams().clearResourceFlags);
    StartCoroutine(ResetToLauncherRoutine());
    Call(Seams().clearBoxes);
}

engine::Routine LoginManager::ResetToLauncherRoutine() {
    // The first step runs inside StartCoroutine; wait a frame so the boxes are cleared first.
    co_await engine::NextFrame{};
    if (Seams().resetGameManager) {
        engine::Routine reset = Seams().resetGameManager();
        if (reset.valid()) co_await std::move(reset);
    }
    engine::SceneManager::LoadScene("Scenes_Launcher", engine::LoadSceneMode::Single);
    returningToLauncher_ = false;
}

void LoginManager::HandleBackKey() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    if (SceneLoaded("Loading") || !loginReached_) return;
    Call(Seams().sdkExitGame);
}

bool LoginManager::IsInGame() const { return loginReached_ && !SceneLoaded("Scenes_Login"); }
