#pragma once
// The first step of the re-login: reconnect the transport to the same game server, present the
// token again with sequence number 1, and wait at most 5000 ms for the verdict; the transport
// takes its sent-sequence counter from the server's first answer. The result is in errorcode()
// once the routine of Start has ended. One object per re-login.
#include <cstdint>

#include "engine/core/Routine.h"
#include "login/steps/VerifyWait.h"

class ProcessGameReverify : public loginsteps::VerifyStepBase {
public:
    static constexpr std::uint64_t VerifyTimeout = 5000;

    engine::Routine Start();
    void OnGameVerified(bool success) { s_->OnVerdict(success); }
};
