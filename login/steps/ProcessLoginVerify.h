#pragma once
// The first step of every login: connect to one of the chosen server's login servers, have the
// login manager send the login request, and wait for the verdict, a loss, or more than 20000 ms.
// The result is in errorcode() once the routine of Start has ended. One object per attempt.
#include <cstdint>

#include "engine/core/Routine.h"
#include "login/steps/VerifyWait.h"

class ProcessLoginVerify : public loginsteps::VerifyStepBase {
public:
    static constexpr std::uint64_t VerifyTimeout = 20000;

    // Runs nested in the login routine; listeners live only while it waits for the verdict.
    engine::Routine Start();
    // The verdict listener's effect, also callable directly.
    void OnLoginVerified(bool success) { s_->OnVerdict(success); }
};
