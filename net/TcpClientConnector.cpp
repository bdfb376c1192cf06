#include "net/TcpClientConnector.h"

#include "base/Format.h"
#include "engine/core/Debug.h"
#include "net/NetUtil.h"
#include "net/TcpClient.h"

namespace WrenGame::Network {

engine::Routine TcpClientConnector::Connect() {
    for (;;) {
        const std::uint64_t kWaitTimeout = retryWaitSeconds[tryCount_] * 1000;
        ++tryCount_;
        waitStartTick = NetUtil::GetTickCount();
        co_await engine::WaitUntil([&] { return NetUtil::GetTickCount() >= waitStartTick + kWaitTimeout; });
        engine::Debug::Log(base::Format("第{0}次尝试连接...", tryCount_));
        if (auto result = tcpClient.ConnectAsync()) {
            waitStartTick = NetUtil::GetTickCount();
            co_await engine::WaitUntil([&] {
                return result->IsCompleted() || NetUtil::GetTickCount() >= waitStartTick + CONNECT_TIMEOUT;
            });
            if (tcpClient.Connected()) {
                connected_ = true;
                co_return;
            }
            tcpClient.Close();
        }
        if (tryCount_ >= static_cast<int>(retryWaitSeconds.size())) co_return;
    }
}

}  // namespace WrenGame::Network
