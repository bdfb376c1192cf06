// The one place where the login manager's routines get their step objects: the login-server
// and game-server verification, the re-verification, the retransmission, the game entry and the
// automatic re-login wait. Tests and the composition root may replace any of them in Seams().
//
// STAND-IN: the step classes (ProcessLoginVerify, ProcessGameVerify, ProcessGameReverify,
// ProcessDataRetrans, ProcessGameEnter, ProcessAutoReloginWait) are not in the tree yet; until
// they are, the defaults below report a network failure at once (so a login ends in the network
// dialog rather than hanging) and the game entry and the wait do nothing.
#include "login/LoginManager.h"

namespace {

class NetworkFailureStep : public ILoginStep {
public:
    engine::Routine Start() override { co_return; }
    int ErrorCode() const override { return LoginManager::ERROR_NETWORK; }
};

class IdleGameEnter : public IGameEnterStep {
public:
    void Wait() override {}
    void Ready() override {}
    void Queue(int) override {}
    void Close() override {}
    engine::Routine Start() override { co_return; }
};

class IdleReloginWait : public IAutoReloginWait {
public:
    void Close() override {}
    engine::Routine Start() override { co_return; }
};

}  // namespace

void InstallDefaultLoginSteps(LoginSeams& seams) {
    auto failure = [] { return std::unique_ptr<ILoginStep>(std::make_unique<NetworkFailureStep>()); };
    seams.loginVerify = failure;
    seams.gameVerify = failure;
    seams.gameReverify = failure;
    seams.dataRetrans = failure;
    seams.gameEnter = [] { return std::unique_ptr<IGameEnterStep>(std::make_unique<IdleGameEnter>()); };
    seams.reloginWait = [] { return std::unique_ptr<IAutoReloginWait>(std::make_unique<IdleReloginWait>()); };
}
