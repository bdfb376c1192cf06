#pragma once
// Up to five asynchronous connect attempts for one TcpClient, after waits of 0, 1, 2, 4 and 8 s,
// each given CONNECT_TIMEOUT to complete. Time is the network tick count, so a test moves it.
#include <array>
#include <cstdint>

#include "engine/core/Routine.h"

namespace WrenGame::Network {

class TcpClient;

class TcpClientConnector {
public:
    static constexpr std::uint64_t CONNECT_TIMEOUT = 2000;

    explicit TcpClientConnector(TcpClient& client) : tcpClient(client) {}
    // The attempt routine; the connector must outlive it.
    engine::Routine Connect();
    bool Connected() const { return connected_; }
    int tryCount() const { return tryCount_; }

private:
    TcpClient& tcpClient;
    std::uint64_t waitStartTick = 0;
    int tryCount_ = 0;
    const std::array<std::uint64_t, 5> retryWaitSeconds{0, 1, 2, 4, 8};
    bool connected_ = false;
};

}  // namespace WrenGame::Network
