#pragma once
// Up to five asynchronous connect attempts for one TcpClient, after waits of 0, 1, 2, 4 and 8 s,
// each given CONNECT_TIMEOUT to complete. Time is the network tick count, so a test moves it.
//
// The connector only watches its client: whoever owns the client may close and drop it in any
// frame, and the routine then ends at its next step with Connected() false, making no attempt.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Routine.h"

namespace WrenGame::Network {

class TcpClient;

class TcpClientConnector {
public:
    static constexpr std::uint64_t CONNECT_TIMEOUT = 2000;

    explicit TcpClientConnector(std::weak_ptr<TcpClient> client) : tcpClient(std::move(client)) {}
    // The attempt routine; the connector must outlive it.
    engine::Routine Connect();
    bool Connected() const { return connected_; }
    int tryCount() const { return tryCount_; }

private:
    std::weak_ptr<TcpClient> tcpClient;
    std::uint64_t waitStartTick = 0;
    int tryCount_ = 0;
    const std::array<std::uint64_t, 5> retryWaitSeconds{0, 1, 2, 4, 8};
    bool connected_ = false;
};

}  // namespace WrenGame::Network
