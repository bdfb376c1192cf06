#pragma once
// The second step of every login: present the login token to the chosen server's game servers in
// a shuffled order, one at a time, until one accepts or refuses for a reason other than overload.
// An unreachable server, no verdict within 10000 ms or a drop moves on to the next. On success
// the connection stays open as the game connection. The result is in errorcode() once the routine
// of Start has ended; an empty list, or a list of entries none of which is host:port, ends with
// ERROR_NETWORK. One object per attempt.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Routine.h"
#include "login/steps/VerifyWait.h"

class ProcessGameVerify : public loginsteps::VerifyStepBase {
public:
    static constexpr std::uint64_t VerifyTimeout = 10000;

    engine::Routine Start();
    // One attempt on one server; Start runs it nested.
    engine::Routine VerifyServer(std::string host, int port);
    void OnGameVerified(bool success) { s_->OnVerdict(success); }

    // "host:port" split at the last colon; none without a colon or without a decimal port 1-65535.
    static std::optional<std::pair<std::string, int>> SplitEntry(std::string_view entry);
};
