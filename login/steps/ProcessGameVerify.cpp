/*
 * Start shuffles a copy of the configured servers and runs Attempt on one after another, all on
 * the same VerifyWaitState. An attempt leaves its result in errorcode, and the loop reads that to
 * stop or go on. When the list runs out, the result of the last entry stands, so an overloaded
 * last server ends the step with ERROR_VERIFY.
 */
#include "login/steps/ProcessGameVerify.h"

#include <charconv>
#include <vector>

#include "base/Format.h"
#include "base/Random.h"
#include "engine/core/Debug.h"
#include "launch/config/Client.h"
#include "net/Net.h"
#include "net/NetUtil.h"

using loginsteps::VerifyWaitState;

namespace {

engine::Routine Attempt(std::shared_ptr<VerifyWaitState> s, std::string host, int port) {
    engine::Debug::Log(base::Format("游戏服务器[{0}:{1}]连接中...", host, port));
    Net* net = Net::Instance();
    co_await net->Open(host, port);
    if (!Net::Instance()->Connected()) {
        s->errorcode = LoginStepErrorCode::ERROR_NETWORK;
        engine::Debug::Log(base::Format("游戏服务器[{0}:{1}]连接失败", host, port));
        co_return;
    }
    engine::Debug::Log(base::Format("游戏服务器[{0}:{1}]连接成功", host, port));
    LoginStepHost& manager = LoginStepHost::Host();
    // Created only once the connection is up, so the early return above has nothing to remove, yet
    // added before the request so that its verdict finds a listener.
    loginsteps::VerifyListeners listeners;
    listeners.Add(s, manager.GameVerifiedEvent());
    engine::Debug::Log("游戏服务器验证中...");
    manager.GameVerifyReq(true);
    // The clock starts at the request: a slow connection does not shorten the time the server has
    // to answer.
    s->verifyStartTime = NetUtil::GetTickCount();
    co_await loginsteps::AwaitVerdict(s, {"游戏服务器验证成功", "游戏服务器验证失败", "游戏服务器验证超时", "游戏服务器验证断开"},
                                      ProcessGameVerify::VerifyTimeout, false);
    listeners.Remove();
}

engine::Routine Run(std::shared_ptr<VerifyWaitState> s) {
    // A copy: the configured list keeps its order.
    std::vector<std::string> urls = Client::State().gameUrls;
    // Nothing to try is no game connection: a network failure, never a verified login.
    if (urls.empty()) {
        s->errorcode = LoginStepErrorCode::ERROR_NETWORK;
        co_return;
    }
    auto& random = base::Random::Default();
    const int count = static_cast<int>(urls.size());
    // Swaps each position with itself or a later one. With three entries it swaps at 0 and 1; the
    // last has no partner left, and a single entry skips the loop.
    for (int i = 0; i < count - 1; ++i) std::swap(urls[i], urls[random.Next(i, count)]);
    // Function scope: an owning local must not live across a suspension inside a loop body.
    std::optional<std::pair<std::string, int>> target;
    for (std::size_t i = 0; i < urls.size(); ++i) {
        // The attempts share one state, so what the previous server left must not be read as this
        // one's result.
        s->Reset();
        target = ProcessGameVerify::SplitEntry(urls[i]);
        if (!target) {
            // Not host:port: as a server that cannot be reached.
            const std::size_t colon = urls[i].rfind(':');
            const std::string host = colon == std::string::npos ? urls[i] : urls[i].substr(0, colon);
            const std::string port = colon == std::string::npos ? std::string() : urls[i].substr(colon + 1);
            engine::Debug::Log(base::Format("游戏服务器[{0}:{1}]连接失败", host, port));
            s->errorcode = LoginStepErrorCode::ERROR_NETWORK;
            continue;
        }
        co_await Attempt(s, target->first, target->second);
        if (s->errorcode == LoginStepErrorCode::ERROR_NONE) co_return;
        // Only a refusal with code 6 moves on to the next server; other refusals end the step.
        // ERROR_NETWORK matches neither test and also moves on.
        if (s->errorcode == LoginStepErrorCode::ERROR_VERIFY &&
            LoginStepHost::Host().ErrorCodeVerify() != LoginStepHost::kVerifyErrorGameOverload)
            co_return;
    }
}

}  // namespace

std::optional<std::pair<std::string, int>> ProcessGameVerify::SplitEntry(std::string_view entry) {
    const std::size_t colon = entry.rfind(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const std::string_view digits = entry.substr(colon + 1);
    // Needed ahead of from_chars, which would take a minus sign and would stop quietly at the x of
    // "80x".
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    int port = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
    // "99999999999" does not fit an int and fails through ec, while "70000" parses and fails the
    // range. An empty host, as in ":80", is let through.
    if (ec != std::errc() || port < 1 || port > 65535) return std::nullopt;
    return std::make_pair(std::string(entry.substr(0, colon)), port);
}

engine::Routine ProcessGameVerify::Start() { return Run(s_); }

engine::Routine ProcessGameVerify::VerifyServer(std::string host, int port) { return Attempt(s_, std::move(host), port); }
