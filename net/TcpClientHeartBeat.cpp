/*
 * Watches the link from one coroutine that wakes each frame and compares three ticks with the
 * clock. The send and receive callbacks only store ticks and state; the loop does the pinging and
 * cutting. Closing or a disconnect only sets a flag, so the routine leaves at its next pass and
 * drops its event subscription there.
 */
#include "net/TcpClientHeartBeat.h"

#include "engine/core/Debug.h"
#include "net/Net.h"
#include "net/NetUtil.h"
#include "net/proto/Login.pb.h"
#include "net/proto/PacketId.pb.h"

namespace WrenGame::Network {

namespace {
// Built on first use and never deleted, so the reference stays valid even while other statics are
// destroyed at exit.
const Packet::ClientPing& PingMessage() {
    static const Packet::ClientPing* ping = new Packet::ClientPing();
    return *ping;
}
}  // namespace

// Needs an object already owned by a shared_ptr, otherwise shared_from_this throws.
engine::Routine TcpClientHeartBeat::Start() { return Run(shared_from_this()); }

void TcpClientHeartBeat::OnSendPacket() { lastSendTick = NetUtil::GetTickCount(); }

void TcpClientHeartBeat::OnRecvPacket() {
    // Any packet counts as a reply: returning to PING_WAIT lifts the reply deadline.
    lastRecvTick = NetUtil::GetTickCount();
    state_ = HeartBeatState::PING_WAIT;
}

// Does not touch lastSendTick. OnSendPacket has to be called for the ping too, or the send check
// in Run would stay true and ping every frame.
void TcpClientHeartBeat::SendPing() { Net::Instance()->Send(Packet::CLIENT_PING, PingMessage(), false); }

engine::Routine TcpClientHeartBeat::Run(std::shared_ptr<TcpClientHeartBeat> self) {
    engine::Debug::Log("心跳检测开始");
    self->state_ = HeartBeatState::PING_WAIT;
    self->lastSendTick = self->lastRecvTick = NetUtil::GetTickCount();
    // The handler gets a weak reference, so the subscription does not keep the heartbeat alive.
    std::weak_ptr<TcpClientHeartBeat> weak = self;
    base::EventHandle subscription = Net::Instance()->OnDisconnectHandler.Subscribe([weak] {
        if (auto hb = weak.lock()) hb->OnDisconnect();
    });
    for (;;) {
        if (self->closed) break;
        // Checked before the pings, so a new ping cannot move pingSendTick past an expired
        // deadline. The comparison is strict: a ping at tick 10001 is still in time at 15001 and
        // cut at 15002.
        if (self->state_ == HeartBeatState::PING_REPLY_WAIT && self->pingSendTick + PING_REPLY_TIMEOUT < NetUtil::GetTickCount()) {
            Net::Instance()->Disconnect();
            break;
        }
        if (self->state_ == HeartBeatState::PING_WAIT && self->lastRecvTick + PING_INTERVAL < NetUtil::GetTickCount()) {
            self->SendPing();
            self->state_ = HeartBeatState::PING_REPLY_WAIT;
            self->pingSendTick = NetUtil::GetTickCount();
        }
        // Independent of received traffic: a client that only listens still pings once its own
        // silence exceeds the interval.
        if (self->lastSendTick + PING_INTERVAL < NetUtil::GetTickCount()) {
            self->SendPing();
            self->state_ = HeartBeatState::PING_REPLY_WAIT;
            self->pingSendTick = NetUtil::GetTickCount();
        }
        co_await engine::NextFrame{};
    }
    if (Net* net = Net::Existing()) net->OnDisconnectHandler.Unsubscribe(subscription);
    engine::Debug::Log("心跳检测结束");
}

}  // namespace WrenGame::Network
