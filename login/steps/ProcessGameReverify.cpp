/*
 * Reconnects, sends the token request and waits for the verdict, leaving the result in the shared
 * VerifyWaitState. The listener is added before anything is sent and removed on both ways out.
 */
#include "login/steps/ProcessGameReverify.h"

#include "engine/core/Debug.h"
#include "net/Net.h"
#include "net/NetUtil.h"

using loginsteps::VerifyWaitState;

namespace {

// The re-verifying sequence is on only for the token request, also when sending it throws.
struct ReverifyingSeq {
    ReverifyingSeq() { Net::Instance()->SetUseReverifyingSeq(true); }
    ~ReverifyingSeq() {
        if (Net* net = Net::Existing()) net->SetUseReverifyingSeq(false);
    }
};

engine::Routine Run(std::shared_ptr<VerifyWaitState> s) {
    LoginStepHost& host = LoginStepHost::Host();
    loginsteps::VerifyListeners listeners;
    listeners.Add(s, host.GameVerifiedEvent());
    engine::Debug::Log("游戏服务器重新连接中...");
    Net* net = Net::Instance();
    // Comes before Connect, so the restore is already pending when the first answer arrives; it
    // stays pending if the connection fails.
    net->ResetSeqAndWaitRestore();
    co_await net->Connect();
    if (!Net::Instance()->Connected()) {
        s->errorcode = LoginStepErrorCode::ERROR_NETWORK;
        engine::Debug::Log("游戏服务器重新连接失败");
        listeners.Remove();
        co_return;
    }
    engine::Debug::Log("游戏服务器重新连接成功");
    engine::Debug::Log("游戏服务器重新验证中...");
    {
        // The block ends this mode before the wait suspends, so messages sent meanwhile are
        // numbered as usual.
        ReverifyingSeq reverifying;
        host.GameVerifyReq(false);
    }
    // Time spent connecting does not count towards VerifyTimeout.
    s->verifyStartTime = NetUtil::GetTickCount();
    co_await loginsteps::AwaitVerdict(s, {"游戏服务器重新验证成功", "游戏服务器重新验证失败", "游戏服务器重新验证超时", "游戏服务器重新验证断开"},
                                      ProcessGameReverify::VerifyTimeout, true);
    listeners.Remove();
}

}  // namespace

engine::Routine ProcessGameReverify::Start() { return Run(s_); }
