/*
 * Callbacks only set flags in a shared state; a routine resumed once a frame turns them, or the
 * tick count, into an errorcode and log lines.
 */
#include "login/steps/VerifyWait.h"

#include "engine/core/Debug.h"
#include "net/Net.h"
#include "net/NetUtil.h"

namespace loginsteps {

void VerifyListeners::Add(const std::shared_ptr<VerifyWaitState>& s, base::Event<bool>& verdictEvent) {
    // Captured by value, so the state stays alive while subscribed.
    lost = Net::Instance()->OnDisconnectHandler.SubscribeScoped([s] { s->disconnected = true; });
    verdict = verdictEvent.SubscribeScoped([s](bool success) { s->OnVerdict(success); });
}

// Since 5000 with period 20000: false at tick 25000, true at 25001.
bool Elapsed(std::uint64_t since, std::uint64_t periodMs) { return since + periodMs < NetUtil::GetTickCount(); }

engine::Routine AwaitVerdict(std::shared_ptr<VerifyWaitState> s, VerdictLines lines, std::uint64_t timeoutMs, bool closeOnTimeout) {
    while (!s->disconnected) {
        co_await engine::NextFrame{};
        if (s->state == LoginVerifyState::VERIFIED_SUCCESS) {
            s->errorcode = LoginStepErrorCode::ERROR_NONE;
            engine::Debug::Log(lines.success);
            break;
        }
        if (s->state == LoginVerifyState::VERIFIED_FAILED) {
            s->errorcode = LoginStepErrorCode::ERROR_VERIFY;
            engine::Debug::Log(lines.failed);
            break;
        }
        // Tested after the verdict, so an answer seen in the frame that passes the limit still
        // counts.
        if (Elapsed(s->verifyStartTime, timeoutMs)) {
            if (closeOnTimeout) Net::Instance()->Disconnect();
            s->errorcode = LoginStepErrorCode::ERROR_NETWORK;
            engine::Debug::Log(lines.timeout);
            break;
        }
    }
    // Also runs after a verdict's break: the success line stays logged, but ERROR_NETWORK replaces
    // ERROR_NONE.
    if (s->disconnected) {
        s->errorcode = LoginStepErrorCode::ERROR_NETWORK;
        engine::Debug::Log(lines.lost);
    }
}

}  // namespace loginsteps
