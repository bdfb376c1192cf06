/*
 * Opens a connection from a copy of the login server list, sends the login request and waits for
 * its verdict. The outcome lands in the VerifyWaitState shared with the step object; a failed
 * connection ends the routine before any listener is added.
 */
#include "login/steps/ProcessLoginVerify.h"

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "launch/config/Client.h"
#include "login/steps/VerifyWait.h"
#include "net/Net.h"
#include "net/NetUtil.h"

using loginsteps::VerifyWaitState;

namespace {

engine::Routine Run(std::shared_ptr<VerifyWaitState> s) {
    // Net shuffles the list it is given; the configured order stays as it is.
    std::vector<std::string> urls = Client::State().loginUrls;
    engine::Debug::Log("登录服务器连接中...");
    Net* net = Net::Instance();
    co_await net->Open(urls);
    if (!Net::Instance()->Connected()) {
        s->errorcode = LoginStepErrorCode::ERROR_NETWORK;
        engine::Debug::Log("登录服务器连接失败");
        co_return;
    }
    engine::Debug::Log("登录服务器连接成功");
    LoginStepHost& host = LoginStepHost::Host();
    loginsteps::VerifyListeners listeners;
    // Has to precede the request, so that the verdict finds a listener.
    listeners.Add(s, host.LoginVerifiedEvent());
    engine::Debug::Log("登录服务器验证中...");
    host.LoginVerifyReq();
    // Counted from the request, so connecting does not use up VerifyTimeout.
    s->verifyStartTime = NetUtil::GetTickCount();
    co_await loginsteps::AwaitVerdict(s, {"登录服务器验证成功", "登录服务器验证失败", "登录服务器验证超时", "登录服务器验证断开"},
                                      ProcessLoginVerify::VerifyTimeout, false);
    listeners.Remove();
}

}  // namespace

engine::Routine ProcessLoginVerify::Start() { return Run(s_); }
