#pragma once
// Keeps an idle game-server link alive and finds a dead one: a ping after more than
// PING_INTERVAL without receiving or without sending, a cut when nothing at all arrives within
// PING_REPLY_TIMEOUT of a ping. It never reconnects.
#include <cstdint>
#include <memory>

#include "base/Event.h"
#include "engine/core/Routine.h"

namespace WrenGame::Network {

class TcpClientHeartBeat : public std::enable_shared_from_this<TcpClientHeartBeat> {
public:
    static constexpr std::uint64_t PING_INTERVAL = 10000;
    static constexpr std::uint64_t PING_REPLY_TIMEOUT = 5000;
    enum class HeartBeatState : std::int32_t { NONE = 0, PING_WAIT = 1, PING_REPLY_WAIT = 2 };

    // The routine holds the heartbeat alive until it ends.
    engine::Routine Start();
    void OnSendPacket();
    void OnRecvPacket();
    void Close() { closed = true; }

    HeartBeatState state() const { return state_; }
    bool IsClosed() const { return closed; }

private:
    static engine::Routine Run(std::shared_ptr<TcpClientHeartBeat> self);
    void SendPing();
    void OnDisconnect() { closed = true; }

    std::uint64_t lastSendTick = 0;
    std::uint64_t lastRecvTick = 0;
    std::uint64_t pingSendTick = 0;
    bool closed = false;
    HeartBeatState state_ = HeartBeatState::NONE;
};

}  // namespace WrenGame::Network
