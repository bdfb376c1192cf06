/*
 * Runs the retry series as one coroutine: wait, lock the client, start an attempt, wait for its
 * outcome, then stop or go round again. Both waits measure from waitStartTick, so it is set anew
 * before each of them. The series ends on a connected client, a vanished client or the last entry
 * of the wait table.
 */
#include "net/TcpClientConnector.h"

#include "base/Format.h"
#include "engine/core/Debug.h"
#include "net/NetUtil.h"
#include "net/TcpClient.h"

namespace WrenGame::Network {

engine::Routine TcpClientConnector::Connect() {
    // Held only between two suspensions, so a client dropped while we wait ends the series.
    std::shared_ptr<TcpClient> client;
    for (;;) {
        // Read before the increment, so attempt 1 uses entry 0 and waits 0 ms, and attempt 4 uses
        // entry 3 and waits 4000 ms.
        const std::uint64_t kWaitTimeout = retryWaitSeconds[tryCount_] * 1000;
        ++tryCount_;
        waitStartTick = NetUtil::GetTickCount();
        co_await engine::WaitUntil([&] { return NetUtil::GetTickCount() >= waitStartTick + kWaitTimeout; });
        client = tcpClient.lock();
        if (!client) co_return;
        engine::Debug::Log(base::Format("第{0}次尝试连接...", tryCount_));
        if (auto result = client->ConnectAsync()) {
            // Keeping this reference across the wait would keep alive a client its owner has
            // dropped.
            client.reset();
            waitStartTick = NetUtil::GetTickCount();
            co_await engine::WaitUntil([&] {
                return result->IsCompleted() || NetUtil::GetTickCount() >= waitStartTick + CONNECT_TIMEOUT;
            });
            client = tcpClient.lock();
            if (!client) co_return;
            if (client->Connected()) {
                connected_ = true;
                co_return;
            }
            // Closes the failed or overdue attempt before the next one starts on the same client.
            client->Close();
        }
        client.reset();
        if (tryCount_ >= static_cast<int>(retryWaitSeconds.size())) co_return;
    }
}

}  // namespace WrenGame::Network
