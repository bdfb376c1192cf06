#pragma once
// What the login steps need of the login manager: its two verdict events, the two requests, the
// verify error code the reply handlers leave, and the re-login and un-login entries. The login
// manager implements it and registers itself with SetCurrent while it lives; tests register a
// fake. The steps are constructed without arguments and find it through Current().
#include <cstdint>

#include "base/Event.h"

// The outcome of a verification step.
enum class LoginStepErrorCode : std::int32_t {
    ERROR_NONE = 0,     // accepted
    ERROR_NETWORK = 1,  // unreachable, no verdict in time, or the connection dropped
    ERROR_VERIFY = 2,   // refused; the reason is the login manager's verify error code
};

// The verdict a verification step waits for.
enum class LoginVerifyState : std::int32_t { NONE = 0, VERIFIED_SUCCESS = 1, VERIFIED_FAILED = 2 };

class LoginStepHost {
public:
    // The verify error code of an overloaded game server: the game-server step then tries the next.
    static constexpr int kVerifyErrorGameOverload = 6;

    virtual ~LoginStepHost() = default;

    // Raised with the login server's / a game server's verdict (LoginVerifiedHandler,
    // GameVerifiedHandler).
    virtual base::Event<bool>& LoginVerifiedEvent() = 0;
    virtual base::Event<bool>& GameVerifiedEvent() = 0;
    // Message 3 and message 5 (with its isfirst) through Net, not kept for resending.
    virtual void LoginVerifyReq() = 0;
    virtual void GameVerifyReq(bool isfirst) = 0;
    // errorcode_verify, set by the reply handlers in the dispatch that raised the verdict.
    virtual int ErrorCodeVerify() = 0;
    // Starts the re-login routine on the login manager's component.
    virtual void Relogin() = 0;
    // The player left the login queue: logout request, wait and game entry closed, disconnect.
    virtual void UnLogin() = 0;

    // The registered host, or none. Throws std::logic_error from Host() when none is registered.
    static LoginStepHost* Current();
    static LoginStepHost& Host();
    // Registers `host` (none: clears); a host clears itself when it goes away.
    static void SetCurrent(LoginStepHost* host);
};
