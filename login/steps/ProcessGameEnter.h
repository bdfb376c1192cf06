#pragma once
// Between the game server's acceptance and the role list: the waiting overlay while nothing has
// come, the login-queue panel with the current place while queued (a queue-information request
// every 2000 ms, the text refreshed at most once a second), then the role list once the server is
// ready. The server's messages move the state through Wait/Queue/Ready; Close cancels. The wait
// for the server's first answer gives up after more than WaitTimeout on the tick count (the step
// is then cancelled and timedOut() tells the login manager); the queue has no time-out, the
// player leaves it through the panel.
#include <cstdint>
#include <memory>

#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}

class ProcessGameEnter {
public:
    enum class EnterState : std::int32_t { NONE = 0, WAIT = 1, QUEUE = 2, READY = 3, CANCEL = 4 };
    static constexpr std::uint64_t QueueRequestInterval = 2000;
    static constexpr std::uint64_t QueueRefreshInterval = 1000;
    // The same bound as the game server's verdict wait: the server that took the token says
    // "ready" or "queued" right after it.
    static constexpr std::uint64_t WaitTimeout = 10000;
    // The queue text: hint text 39 with the place.
    static constexpr int kQueueHintText = 39;

    ProcessGameEnter();

    void Wait();                    // NONE -> WAIT
    void Queue(std::int32_t waitnum);  // place stored always; NONE/WAIT -> QUEUE
    void Ready();                   // all but CANCEL -> READY
    void Close();                   // -> CANCEL

    // The main routine: wait, then queue, then list the roles, each only in its state.
    engine::Routine Start();
    engine::Routine WaitRoutine();
    engine::Routine QueueRoutine();

    // The queue panel's cancel: CANCEL, then the login manager's UnLogin.
    void OnQueueCancel(engine::GameObject* clicked);
    // Message 21, kept for resending until acknowledged.
    void SendQueueInfoReq();

    EnterState state() const;
    // The wait ran out before the server's ready notice or queue place came.
    bool timedOut() const;
    std::int32_t waitNum() const;
    std::uint64_t lastQueueRequestTime() const;
    std::uint64_t lastQueueRefreshTime() const;

    struct State;

private:
    std::shared_ptr<State> s_;
};
