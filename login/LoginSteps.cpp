// The one place where the login manager's routines get their step objects: the login-server
// and game-server verification, the re-verification, the retransmission, the game entry and the
// automatic re-login wait. Tests may replace any of them in Seams().
#include "login/LoginManager.h"
#include "login/steps/ProcessAutoReloginWait.h"
#include "login/steps/ProcessDataRetrans.h"
#include "login/steps/ProcessGameEnter.h"
#include "login/steps/ProcessGameReverify.h"
#include "login/steps/ProcessGameVerify.h"
#include "login/steps/ProcessLoginVerify.h"

namespace {

template <class Step>
class VerifyStep : public ILoginStep {
public:
    engine::Routine Start() override { return step_.Start(); }
    int ErrorCode() const override { return static_cast<int>(step_.errorcode()); }

private:
    Step step_;
};

// The retransmission reports success in Success; the routines read it as an error code.
class RetransStep : public ILoginStep {
public:
    engine::Routine Start() override { return step_.Start(); }
    int ErrorCode() const override { return step_.Success() ? LoginManager::ERROR_NONE : LoginManager::ERROR_NETWORK; }

private:
    ProcessDataRetrans step_;
};

class GameEnterStep : public IGameEnterStep {
public:
    void Wait() override { step_.Wait(); }
    void Ready() override { step_.Ready(); }
    void Queue(int place) override { step_.Queue(place); }
    void Close() override { step_.Close(); }
    engine::Routine Start() override { return step_.Start(); }
    bool TimedOut() const override { return step_.timedOut(); }

private:
    ProcessGameEnter step_;
};

class ReloginWaitStep : public IAutoReloginWait {
public:
    void Close() override { step_.Close(); }
    engine::Routine Start() override { return step_.Start(); }

private:
    ProcessAutoReloginWait step_;
};

template <class T, class I>
std::function<std::unique_ptr<I>()> Maker() {
    return [] { return std::unique_ptr<I>(std::make_unique<T>()); };
}

}  // namespace

void InstallDefaultLoginSteps(LoginSeams& seams) {
    seams.loginVerify = Maker<VerifyStep<ProcessLoginVerify>, ILoginStep>();
    seams.gameVerify = Maker<VerifyStep<ProcessGameVerify>, ILoginStep>();
    seams.gameReverify = Maker<VerifyStep<ProcessGameReverify>, ILoginStep>();
    seams.dataRetrans = Maker<RetransStep, ILoginStep>();
    seams.gameEnter = Maker<GameEnterStep, IGameEnterStep>();
    seams.reloginWait = Maker<ReloginWaitStep, IAutoReloginWait>();
}
