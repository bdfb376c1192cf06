/*
 * Drives the heartbeat through Net with a fake clock and hand-stepped frames, so the millisecond
 * limits can be hit exactly. Pings are seen as a rise in SendSeq, and the end of a routine as its
 * closing log line. The cases cover a silent link, traffic in one or both directions, clock
 * changes and the replacement of a running heartbeat.
 */
#include "net/TcpClientHeartBeat.h"

#include <gtest/gtest.h>

#include <memory>

#include "base/Clock.h"
#include "engine/core/LogCapture.h"
#include "engine/core/testing/TestSupport.h"
#include "net/Net.h"
#include "net/proto/Login.pb.h"

using namespace WrenGame::Network;
using State = TcpClientHeartBeat::HeartBeatState;

namespace {

struct HeartBeatTest : engine::EngineTest {
    std::shared_ptr<base::FakeClock> clock = std::make_shared<base::FakeClock>(base::DateTime(2024, 3, 1));
    // Declared after clock because members are initialised in declaration order and this one takes
    // it.
    base::ScopedClock scoped{clock};
    engine::LogCapture log;
    Net* net = Net::Instance();

    // Moves the clock and runs one frame.
    void After(int ms) {
        // The clock moves before the frame, so the routine sees the new time in that step.
        // After(0) just lets it run once more.
        clock->Advance(base::TimeSpan::FromMilliseconds(ms));
        engine::Runtime::Instance().Step(1.0f / 60.0f);
    }
    std::size_t Ends() const {
        std::size_t n = 0;
        // Adds 1 for each message equal to the routine's last log line, so the sum is the number
        // of routines that have ended.
        for (const auto& l : log.Messages(engine::LogType::Log)) n += l == "心跳检测结束";
        return n;
    }
};

}  // namespace

TEST_F(HeartBeatTest, SilentLinkPingsThenCuts) {
    net->StartHeartBeat();
    auto* hb = net->HeartBeat();
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "心跳检测开始"));
    EXPECT_EQ(hb->state(), State::PING_WAIT);
    After(10000);
    EXPECT_EQ(net->SendSeq(), 0) << "exactly 10 s of silence is not yet more than 10 s";
    After(1);
    EXPECT_EQ(net->SendSeq(), 1) << "the ping";
    EXPECT_EQ(hb->state(), State::PING_REPLY_WAIT);
    // The ping went out at 10001, so this is tick 15000, one below the last tick that is still in
    // time.
    After(4999);
    hb->OnRecvPacket();  // any packet, 4999 ms after the ping
    After(0);
    EXPECT_EQ(hb->state(), State::PING_WAIT);
    EXPECT_EQ(Ends(), 0u) << "the link stays";
    // The client itself has sent nothing since its ping: the next one comes 10 s after it.
    After(5001);
    // Now at 20001, exactly 10000 after the ping at 10001, so nothing is sent. One more
    // millisecond brings the second ping at 20002, whose reply may come up to 25002.
    EXPECT_EQ(net->SendSeq(), 1);
    After(1);
    EXPECT_EQ(net->SendSeq(), 2);
    After(5000);
    EXPECT_EQ(Ends(), 0u);
    After(1);
    EXPECT_EQ(Ends(), 1u) << "more than 5 s without a packet after the ping: cut";
    After(20000);
    EXPECT_EQ(net->SendSeq(), 2) << "the routine is over";
    EXPECT_TRUE(net->OnDisconnectHandler.Empty()) << "it left the disconnection event";
}

TEST_F(HeartBeatTest, TrafficBothWaysNeverPings) {
    net->StartHeartBeat();
    Packet::ListRoleReq req;
    for (int i = 0; i < 10; ++i) {
        After(9000);
        net->Send(7, req, false);
        net->HeartBeat()->OnRecvPacket();
        After(0);
    }
    EXPECT_EQ(net->SendSeq(), 10) << "only the sends of the test";
    // A server that keeps talking while the client is silent: the client still pings on its own silence.
    for (int i = 0; i < 11; ++i) {
        // The last send was at the end of the loop above. After ten steps the silence is exactly
        // 10000 ms, and the eleventh makes it 11000 and brings one ping. The packet that follows
        // in the same step clears the reply wait.
        After(1000);
        net->HeartBeat()->OnRecvPacket();
    }
    EXPECT_EQ(net->SendSeq(), 11);
    EXPECT_EQ(net->HeartBeat()->state(), State::PING_WAIT) << "the next packet brought it back";
}

TEST_F(HeartBeatTest, ClockJumpsMoveThePing) {
    net->StartHeartBeat();
    // The stored ticks now lie in the future, so 10001 ms later the clock is still almost an hour
    // short of them.
    clock->SetUtcNow(base::DateTime(2024, 2, 29, 23, 0, 0));  // one hour back
    After(10001);
    EXPECT_EQ(net->SendSeq(), 0) << "setting the clock back delays the ping";
    // An hour past the start, far beyond the interval, so a single frame is enough.
    clock->SetUtcNow(base::DateTime(2024, 3, 1, 1, 0, 0));
    After(0);
    EXPECT_EQ(net->SendSeq(), 1) << "forward: at once";
}

TEST_F(HeartBeatTest, ANewHeartBeatReplacesTheOld) {
    net->StartHeartBeat();
    auto* first = net->HeartBeat();
    // The first routine is still suspended here and notices its closing only when a frame runs,
    // hence the After(0) below.
    net->StartHeartBeat();
    EXPECT_NE(net->HeartBeat(), first);
    After(0);
    EXPECT_EQ(Ends(), 1u) << "the old routine ended at its next frame";
    EXPECT_EQ(net->OnDisconnectHandler.Count(), 1u) << "one heartbeat left";
    net->CloseHeartBeat();
    After(0);
    EXPECT_EQ(Ends(), 2u);
}
