#pragma once
// The part the three verification steps share: the flags their callbacks set, the listeners on
// the transport's loss and on a verdict event, and the once-a-frame wait for the verdict with its
// strict time-out on the tick count. Kept in a shared state so that a step dropped while its
// routine runs leaves no callback pointing at it.
#include <cstdint>
#include <memory>

#include "base/Event.h"
#include "engine/core/Routine.h"
#include "login/steps/LoginStepHost.h"

namespace loginsteps {

struct VerifyWaitState {
    std::uint64_t verifyStartTime = 0;
    LoginStepErrorCode errorcode = LoginStepErrorCode::ERROR_NONE;
    bool disconnected = false;
    LoginVerifyState state = LoginVerifyState::NONE;

    void Reset() { *this = VerifyWaitState{}; }
    void OnVerdict(bool success) {
        state = success ? LoginVerifyState::VERIFIED_SUCCESS : LoginVerifyState::VERIFIED_FAILED;
    }
};

// Both listeners of one wait; removed by Remove or, on any other way out, when destroyed.
struct VerifyListeners {
    base::ScopedSubscription lost, verdict;
    void Add(const std::shared_ptr<VerifyWaitState>& s, base::Event<bool>& verdictEvent);
    void Remove() {
        lost.Reset();
        verdict.Reset();
    }
};

struct VerdictLines {
    const char* success;
    const char* failed;
    const char* timeout;
    const char* lost;
};

// Waits once a frame until a verdict, a loss or more than `timeoutMs` after verifyStartTime, sets
// errorcode and logs the matching line. A loss seen in the verdict's frame wins. `closeOnTimeout`
// closes the socket when the time is up (the loss then reaches nobody: the caller removes its
// listeners first).
engine::Routine AwaitVerdict(std::shared_ptr<VerifyWaitState> s, VerdictLines lines, std::uint64_t timeoutMs, bool closeOnTimeout);

// What the three verification steps show their callers: the shared state's fields and the two
// callbacks. A non-virtual base for the code only; the steps are used by their own types.
class VerifyStepBase {
public:
    using ErrorCode = LoginStepErrorCode;
    using VerifyState = LoginVerifyState;

    ErrorCode errorcode() const { return s_->errorcode; }
    void set_errorcode(ErrorCode code) { s_->errorcode = code; }
    void OnDisconnect() { s_->disconnected = true; }
    std::uint64_t verifyStartTime() const { return s_->verifyStartTime; }
    VerifyState state() const { return s_->state; }
    bool disconnected() const { return s_->disconnected; }

protected:
    std::shared_ptr<VerifyWaitState> s_ = std::make_shared<VerifyWaitState>();
};

// "a period has passed" on the tick count: strictly more than `periodMs` since `since`.
bool Elapsed(std::uint64_t since, std::uint64_t periodMs);

}  // namespace loginsteps
