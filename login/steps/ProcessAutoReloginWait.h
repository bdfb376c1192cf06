#pragma once
// Armed while the player is logged in: when the transport reports the loss of the game
// connection it starts the login manager's re-login, once. Close (before any disconnection the
// login manager makes itself) ends it without one; a Close and a loss seen together: no re-login.
#include <memory>

#include "engine/core/Routine.h"

class ProcessAutoReloginWait {
public:
    ProcessAutoReloginWait();

    engine::Routine Start();
    void Close();
    void OnDisconnect();

    bool closed() const;
    bool disconnected() const;

    struct State {
        bool closed = false;
        bool disconnected = false;
    };

private:
    std::shared_ptr<State> s_;
};
