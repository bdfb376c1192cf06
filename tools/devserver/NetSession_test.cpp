// The network manager against the loopback peer: connection attempts on the injected clock,
// acknowledgement, reconnection with restore, reverify and resend, the faults that end a
// connection, and the scripts' calls reaching the server.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "base/Clock.h"
#include "base/Random.h"
#include "bindings/LuaBinder.h"
#include "host/GameManager.h"
#include "host/LuaHelper.h"
#include "host/testing/TestSupport.h"
#include "engine/core/LogCapture.h"
#include "engine/core/testing/TestSupport.h"
#include "net/MessageManager.h"
#include "net/Net.h"
#include "net/NetInstall.h"
#include "net/NetUtil.h"
#include "net/PacketHandler.h"
#include "net/ServerTime.h"
#include "net/TcpClient.h"
#include "net/TcpClientConnector.h"
#include "net/proto/Login.pb.h"
#include "net/proto/PacketId.pb.h"
#include "tools/devserver/LoopbackPeer.h"
#include "tools/devserver/testing/FrameSession.h"

using namespace WrenGame::Network;
using devserver::LoopbackPeer;

namespace {

using Session = devserver::FrameSession;

// Net is a process-wide singleton, so one test's connection would carry over into the next unless
// TearDown closes it. The thread count means something only after that Close, and both come before
// the engine's own teardown.
struct NetSessionTest : engine::EngineTest, Session {
    void TearDown() override {
        Net::Instance()->Close();
        EXPECT_EQ(TcpClient::LiveThreads(), 0) << "no thread outlives the connection";
        engine::EngineTest::TearDown();
    }
    // Opens the peer's port and counts disconnection events.
    void OpenPeer() {
        // Read before the Open, so the wait below also works when a test opens the same peer
        // several times: with two connections already taken, it waits for the third.
        const int accepted = peer.Accepted();
        ASSERT_TRUE(RunRoutine(net->Open("127.0.0.1", peer.port()), HoldWhileConnecting()));
        ASSERT_TRUE(net->Connected());
        ASSERT_TRUE(peer.WaitForAccepted(accepted + 1)) << "the peer took the new connection";
        // Each call adds a subscription. A test that opens the peer more than once has to clear
        // the handler first, or one lost connection is counted once per subscription.
        net->OnDisconnectHandler.Subscribe([this] { ++events; });
    }
    // Sequence numbers of the packets still held for resending, in queue order, so that a test can
    // compare the whole queue with one list.
    std::vector<std::uint16_t> KeptSeqs() const {
        std::vector<std::uint16_t> out;
        for (const auto& p : net->KeepQueue()) out.push_back(p._head->_seq);
        return out;
    }
    engine::LogCapture log;
    // Built with the client's own cipher key, so that both ends can read each other's packets.
    LoopbackPeer peer{Net::CipherKey()};
    Net* net = Net::Instance();
    int events = 0;
};

// Tick counts at which the connector wrote its attempt lines.
struct AttemptTimes {
    // Declared before the sink that appends to it, so it exists before the first line can arrive.
    // The destructor body removes the sink while the vector is still alive.
    std::vector<std::uint64_t> ticks;
    // Attempts are recognised by the text of the connector's log line, so rewording that message
    // makes every count here zero. The tick is read while the line is being logged, which makes it
    // the time of the attempt itself. The lambda holds this object's address, so the object has to
    // stay where it was built.
    engine::Debug::SinkHandle sink = engine::Debug::AddSink([this](const engine::LogEntry& e) {
        if (e.message.find("次尝试连接...") != std::string::npos) ticks.push_back(NetUtil::GetTickCount());
    });
    ~AttemptTimes() { engine::Debug::RemoveSink(sink); }
};

}  // namespace

TEST_F(NetSessionTest, ConnectorBacksOffOnTheInjectedClock) {
    struct Case {
        const char* name;
        std::string host;
        int port;
        // Zero also tells the run below to hold the clock while an attempt's thread lives. The
        // silent peer must not be held that way: its attempt ends only by a time-out, which needs
        // the clock to move.
        std::uint64_t perAttempt;  // what one attempt costs beyond its wait
    };
    LoopbackPeer silent(Net::CipherKey(), LoopbackPeer::Mode::Unresponsive);
    const Case cases[] = {
        {"refused", "127.0.0.1", LoopbackPeer::ClosedPort(), 0},
        {"never answers", "127.0.0.1", silent.port(), TcpClientConnector::CONNECT_TIMEOUT},
        {"does not resolve", "nonexistent.invalid", 80, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AttemptTimes times;
        auto client = std::make_shared<TcpClient>(c.host, c.port, true);
        TcpClientConnector connector(client);
        const std::uint64_t start = NetUtil::GetTickCount();
        // The clock holds while a refused or unresolved attempt is still on its thread: only the
        // connector's waits (and an unanswered attempt's time-out) take clock time.
        ASSERT_TRUE(RunRoutine(connector.Connect(), [&] { return c.perAttempt == 0 && TcpClient::LiveThreads() > 0 ? 0 : 10; }));
        EXPECT_FALSE(connector.Connected());
        ASSERT_EQ(times.ticks.size(), 5u);
        // The wait before each attempt in milliseconds: none before the first, then one second,
        // doubling up to eight, 15 seconds in all.
        const std::uint64_t waits[] = {0, 1000, 2000, 4000, 8000};
        std::uint64_t previous = start;
        for (int k = 0; k < 5; ++k) {
            const std::uint64_t gap = times.ticks[k] - previous;
            // A gap runs from one attempt line to the next, so it holds the cost of the earlier
            // attempt plus the wait. For the silent peer the gap before the third attempt is 2000
            // + CONNECT_TIMEOUT; the first has no attempt before it and so no cost.
            const std::uint64_t expected = waits[k] + (k > 0 ? c.perAttempt : 0);
            EXPECT_GE(gap, expected) << "attempt " << k + 1;
            // The clock moves in steps of 10 ms and the connector notices a finished wait or
            // attempt only in a later frame, so a gap may run over by some frames but not by
            // another back-off.
            EXPECT_LE(gap, expected + 300) << "attempt " << k + 1;
            previous = times.ticks[k];
        }
        EXPECT_EQ(TcpClient::LiveThreads(), 0);
    }
    AttemptTimes times;
    ASSERT_TRUE(RunRoutine(net->Open("127.0.0.1", peer.port()), HoldWhileConnecting()));
    EXPECT_TRUE(net->Connected());
    EXPECT_EQ(times.ticks.size(), 1u) << "a server that accepts: one attempt";
}

TEST_F(NetSessionTest, OpenTriesTheShuffledListUntilOneConnects) {
    // A fixed seed makes the shuffle repeatable. The attempt count below needs the accepting entry
    // to come last, so a change to the generator or to the shuffle may call for another seed.
    base::Random::SetDefault(std::make_shared<base::Random>(11));
    const std::string refused = std::to_string(LoopbackPeer::ClosedPort());
    std::vector<std::string> urls{"127.0.0.1:" + refused, "::1:" + refused, "127.0.0.1:" + std::to_string(peer.port())};
    AttemptTimes times;
    ASSERT_TRUE(RunRoutine(net->Open(urls), HoldWhileConnecting(100)));
    EXPECT_TRUE(net->Connected());
    // The vector is searched after the Open because the checks count on it holding the order in
    // which the entries were tried. The search has no bound of its own: it ends because one entry
    // carries the peer's port.
    std::size_t good = 0;
    while (urls[good].find(std::to_string(peer.port())) == std::string::npos) ++good;
    ASSERT_EQ(good, 2u) << "seed 11 puts both refusing entries first";
    std::vector<std::string> tried;
    for (const auto& line : log.Messages(engine::LogType::Log))
        if (line.rfind("服务器[", 0) == 0) tried.push_back(line);
    ASSERT_EQ(tried.size(), good + 1) << "nothing after the entry that connected";
    for (std::size_t i = 0; i <= good; ++i) EXPECT_EQ(tried[i], "服务器[" + urls[i] + "]连接中...");
    // With both refusing entries first this is 5 * 2 + 1 = 11 attempts.
    EXPECT_EQ(times.ticks.size(), 5 * good + 1) << "five attempts for each refusing entry, one for the good one";

    // Three entries that all refuse: three series, each after its line, and no connection.
    std::vector<std::string> dead(3, "127.0.0.1:" + refused);
    // Without this the three lines of the first Open would be counted again and the total would be
    // 6.
    log.Clear();
    ASSERT_TRUE(RunRoutine(net->Open(dead), HoldWhileConnecting(100)));
    // The first Open left a live connection, so this also shows that a new Open gives the old one
    // up even when none of its entries answers.
    EXPECT_FALSE(net->Connected());
    tried.clear();
    for (const auto& line : log.Messages(engine::LogType::Log))
        if (line.rfind("服务器[", 0) == 0) tried.push_back(line);
    EXPECT_EQ(tried.size(), 3u);
}

// A Close, or an Open over it, in any frame of a connect: the running connect ends at its next
// step, makes no further attempt and leaves the connection that took over as it is.
TEST_F(NetSessionTest, ACloseOrANewOpenInAnyFrameOfAConnectEndsItCleanly) {
    LoopbackPeer silent(Net::CipherKey(), LoopbackPeer::Mode::Unresponsive);
    const int closed = LoopbackPeer::ClosedPort();
    const std::string refused = "127.0.0.1:" + std::to_string(closed);
    struct Case {
        const char* name;
        // A factory rather than a ready routine: the call into Net happens only when the case
        // runs, after the Close and the preparation at the top of the loop.
        std::function<engine::Routine()> connect;
        bool pending;  // stopped while the first attempt is on its thread, else in the back-off after it
        bool openOver;   // a new Open takes over instead of a Close
        bool reconnect;  // Connect needs a client: one whose five attempts were refused
    };
    const Case cases[] = {
        {"Open, back-off", [&] { return net->Open("127.0.0.1", closed); }, false, false, false},
        {"Open, attempt pending", [&] { return net->Open("127.0.0.1", silent.port()); }, true, false, false},
        {"Open of a list, first entry's back-off", [&] {
             std::vector<std::string> urls{refused, refused};
             return net->Open(urls);
         }, false, false, false},
        {"Connect again, back-off", [&] {
             net->Disconnect();
             return net->Connect();
         }, false, false, true},
        {"Open, back-off, a new Open over it", [&] { return net->Open("127.0.0.1", closed); }, false, true, false},
        {"Open, attempt pending, a new Open over it", [&] { return net->Open("127.0.0.1", silent.port()); }, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        net->Close();
        if (c.reconnect) {
            // A failed Open leaves its client behind, which is what Connect needs. It runs before
            // the attempt recorder below exists, so its five attempts do not enter this case's
            // count.
            ASSERT_TRUE(RunRoutine(net->Open("127.0.0.1", closed), HoldWhileConnecting(100)));
        }
        AttemptTimes times;
        log.Clear();
        // Shared with the coroutine, which may still be running when an assertion ends the test
        // early; a plain local would be gone by then.
        auto done = std::make_shared<bool>(false);
        // The routine and the flag are passed as parameters because a coroutine keeps its
        // parameters in its own frame. Captures would live in the lambda object, which does not
        // last as long as the coroutine may.
        auto wrapper = [](engine::Routine inner, std::shared_ptr<bool> flag) -> engine::Routine {
            co_await std::move(inner);
            *flag = true;
        };
        net->StartCoroutine(wrapper(c.connect(), done));
        // The clock holds: the first attempt is made and then waits on its thread, or fails and
        // leaves the connector in its one-second back-off.
        ASSERT_TRUE(WaitUntil([&] {
            // One attempt line alone does not tell the two states apart. A live thread means that
            // the attempt is still pending; no thread means that it has failed and the connector
            // is waiting to try again.
            return times.ticks.size() == 1 && (c.pending ? TcpClient::LiveThreads() > 0 : TcpClient::LiveThreads() == 0);
        }));
        ASSERT_FALSE(*done);
        const int accepted = peer.Accepted();
        if (c.openOver) {
            ASSERT_TRUE(RunRoutine(net->Open("127.0.0.1", peer.port()), HoldWhileConnecting()));
            ASSERT_TRUE(net->Connected());
            ASSERT_TRUE(peer.WaitForAccepted(accepted + 1));
        } else {
            net->Close();
        }
        // Taken after the takeover because a new Open makes an attempt of its own: the count is 1
        // after a Close and 2 after an Open over the old connect. From here on it must not grow.
        const std::size_t attempts = times.ticks.size();
        // Past every wait and time-out the connector could still be in.
        ASSERT_TRUE(WaitUntil([&] { return *done; }, 100));
        // 200 frames of 100 ms make 20 seconds, more than the 15 seconds of all back-offs
        // together, so an attempt that was still scheduled would show up.
        for (int i = 0; i < 200; ++i) Frame(100);
        EXPECT_EQ(times.ticks.size(), attempts) << "no attempt after the connect was taken over";
        std::size_t entries = 0;
        for (const auto& line : log.Messages(engine::LogType::Log)) entries += line.rfind("服务器[", 0) == 0;
        // An upper bound, because the cases that connect to a single host and port need not write
        // such a line.
        EXPECT_LE(entries, 1u) << "a list stops at the entry it was connecting";
        if (c.openOver) {
            EXPECT_TRUE(net->Connected()) << "the new connection stands";
            ASSERT_NE(net->Client(), nullptr);
            EXPECT_TRUE(net->Client()->Connected());
            EXPECT_EQ(peer.Accepted(), accepted + 1);
        } else {
            EXPECT_FALSE(net->Connected());
            EXPECT_EQ(net->Client(), nullptr) << "nothing connects a closed network again";
            EXPECT_EQ(TcpClient::LiveThreads(), 0);
        }
    }
}

TEST_F(NetSessionTest, KeptPacketsLeaveWhenAcknowledged) {
    peer.AckEverything();
    OpenPeer();
    Packet::ListRoleReq req;
    // The last argument asks Net to keep the packet for resending until the peer acknowledges it.
    for (int i = 0; i < 3; ++i) net->Send(Packet::LISTROLE_REQ, req, true);
    ASSERT_TRUE(peer.WaitForPackets(3));
    // Acknowledgements take effect only when a frame dispatches what has arrived, so the queue
    // empties while frames run and not as soon as the peer answers.
    ASSERT_TRUE(RunUntil([&] { return net->KeepQueue().empty(); }));
    auto packets = peer.Packets();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(packets[i].id, 7);
        EXPECT_EQ(packets[i].seq, i + 1);
        // No frame ran between the three sends, so none of the peer's replies had been dispatched
        // and there was nothing yet to acknowledge.
        EXPECT_EQ(packets[i].ack, 0);
    }
    EXPECT_EQ(net->RecvSeq(), 3) << "the peer's own numbering";
    net->Send(Packet::LISTROLE_REQ, req, true);
    ASSERT_TRUE(peer.WaitForPackets(4));
    // An outgoing packet carries the latest receive number in its head: the three replies
    // dispatched above make it 3.
    EXPECT_EQ(peer.Packets()[3].ack, 3);
}

TEST_F(NetSessionTest, DisconnectKeepsTheStateAndConnectResumes) {
    OpenPeer();
    Packet::ListRoleReq req;
    for (int i = 0; i < 3; ++i) net->Send(Packet::LISTROLE_REQ, req, true);
    ASSERT_TRUE(peer.WaitForPackets(3));
    // Number 7 differs from every send number used here, so the acknowledgement checked later can
    // only come from the receive side. Acknowledging 0 leaves all three kept packets in the queue.
    peer.SendPacket(Packet::CLIENT_PING, 7, 0, {});
    ASSERT_TRUE(RunUntil([&] { return net->RecvSeq() == 7; }));

    net->Disconnect();
    Frame();
    EXPECT_EQ(events, 1);
    EXPECT_FALSE(net->Connected());
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(events, 1) << "announced once";
    EXPECT_EQ(net->SendSeq(), 3);
    EXPECT_EQ(KeptSeqs(), (std::vector<std::uint16_t>{1, 2, 3}));

    // Re-login: restore, reconnect the same client, reverify with sequence 1, resend the rest.
    net->ResetSeqAndWaitRestore();
    ASSERT_TRUE(RunRoutine(net->Connect()));
    ASSERT_TRUE(net->Connected());
    ASSERT_TRUE(peer.WaitForAccepted(2));
    // While this is set, a packet goes out as number 1 instead of the next number, 4. It is
    // switched off right after the one send so that later packets are numbered normally.
    net->SetUseReverifyingSeq(true);
    Packet::TokenLoginReq verify;
    verify.set_isfirst(false);
    // Sent without being kept: it belongs to this connection attempt and must not appear among the
    // packets to resend.
    net->Send(Packet::TOKEN_LOGIN_REQ, verify, false);
    net->SetUseReverifyingSeq(false);
    ASSERT_TRUE(peer.WaitForPackets(4));
    EXPECT_EQ(peer.Packets()[3].id, 5);
    EXPECT_EQ(peer.Packets()[3].seq, 1);
    EXPECT_EQ(peer.Packets()[3].ack, 7) << "the old receive number";
    peer.SendPacket(Packet::TOKEN_LOGIN_REP, 1, 2, {});  // the server had received up to 2
    ASSERT_TRUE(RunUntil([&] { return !net->WaitRestore(); }));
    // The reply's acknowledgement of 2 becomes the send number again and releases packets 1 and 2,
    // so only 3 is left to resend.
    EXPECT_EQ(net->SendSeq(), 2);
    EXPECT_EQ(KeptSeqs(), (std::vector<std::uint16_t>{3}));
    net->RetransCmd();
    ASSERT_TRUE(peer.WaitForPackets(5));
    EXPECT_EQ(peer.Packets()[4].id, 7);
    EXPECT_EQ(peer.Packets()[4].seq, 3);
    // A resent packet keeps its own number but gets a current acknowledgement. Packet 3 first left
    // with 0 and now carries 1, the number of the reply that ended the restore.
    EXPECT_EQ(peer.Packets()[4].ack, 1);

    net->Close();
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(events, 1) << "Close announces nothing";
    EXPECT_EQ(net->SendSeq(), 0);
    EXPECT_EQ(net->RecvSeq(), 0);
    EXPECT_TRUE(net->KeepQueue().empty());
    // After a Close the routine still runs to its end, but it has no client to connect, so the
    // peer's count stays at 2.
    ASSERT_TRUE(RunRoutine(net->Connect()));
    EXPECT_EQ(peer.Accepted(), 2) << "no client left to reconnect";
}

TEST_F(NetSessionTest, EveryPeerFaultEndsInOneDisconnectEvent) {
    struct Fault {
        const char* name;
        std::function<void(NetSessionTest&)> act;
        // Clock time per frame. The heartbeat case takes larger steps because it has to sit
        // through the heartbeat's own waiting time.
        int stepMs;
    } faults[] = {
        {"peer closes", [](NetSessionTest& t) { t.peer.CloseConnection(); }, 10},
        {"closes mid-frame", [](NetSessionTest& t) { t.peer.CloseMidFrame(500, 3); }, 10},
        {"damaged deflate, then closes", [](NetSessionTest& t) {
             t.peer.SendFrame(Bytes{0x78, 0x9C, 1, 2, 3, 4}, TcpClient::PACKET_ZIP);
             t.peer.CloseConnection();
         }, 10},
        {"short payload, then closes", [](NetSessionTest& t) {
             t.peer.SendFrame(Bytes{1, 2, 3}, 0);
             // A real sleep, since the peer and the client's socket work outside the injected
             // clock. It lets the short frame arrive before the close, and the dropped-packet line
             // checked at the end depends on that frame being processed.
             std::this_thread::sleep_for(std::chrono::milliseconds(30));
             t.peer.CloseConnection();
         }, 10},
        {"goes silent under the heartbeat", [](NetSessionTest& t) {
             // The socket stays open, so nothing at the transport level reports a loss; only the
             // unanswered heartbeat can end this connection.
             t.peer.SetSilent(true);
             t.net->StartHeartBeat();
         }, 100},
    };
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.name);
        events = 0;
        net->Close();
        // OpenPeer subscribes again for every fault. Without the clear, the second fault would
        // count two events for one loss.
        net->OnDisconnectHandler.Clear();
        OpenPeer();
        f.act(*this);
        EXPECT_TRUE(RunUntil([&] { return events > 0; }, f.stepMs, 1000));
        // More frames after the first event, so that a second announcement of the same loss would
        // be seen.
        for (int i = 0; i < 30; ++i) Frame(f.stepMs);
        EXPECT_EQ(events, 1);
        EXPECT_FALSE(net->Connected());
        net->Close();
        EXPECT_EQ(TcpClient::LiveThreads(), 0);
    }
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "心跳检测结束"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "[Net] dropped a packet of 3 bytes"));
}

namespace {
// Calls Close from inside the dispatch of its own message, so the client goes away while the loop
// that is draining its queue is still running.
struct CloseOnMessage : PacketHandler {
    CloseOnMessage() : PacketHandler(50) {}
    void OnMessage(std::span<const std::uint8_t>) override {
        ++calls;
        Net::Instance()->Close();
    }
    int calls = 0;
};
}  // namespace

TEST_F(NetSessionTest, DrainStopsWhenAHandlerClosesAndAfterAShortPayload) {
    OpenPeer();
    // A short payload ends this frame's drain: the packet behind it waits for the next frame.
    peer.SendFrames({Bytes{1, 2, 3}, PacketHead(60, 1, 0).ToArray()});
    // Both packets have to be queued before any frame runs. Otherwise the second could simply
    // arrive late, and the test would pass without showing where the drain stops.
    ASSERT_TRUE(WaitWithoutFrames([&] { return net->Client()->QueuedPackets() == 2; }));
    Frame();
    EXPECT_FALSE(log.Contains(engine::LogType::Log, "消息ID = 60"));
    Frame();
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "消息ID = 60"));

    CloseOnMessage handler;
    peer.SendFrames({PacketHead(50, 2, 0).ToArray(), PacketHead(51, 3, 0).ToArray()});
    ASSERT_TRUE(WaitWithoutFrames([&] { return net->Client()->QueuedPackets() == 2; }));
    Frame();
    EXPECT_EQ(handler.calls, 1);
    // The Close made by the handler has already released the client by the time the frame returns,
    // although packet 51 was still queued behind it.
    EXPECT_EQ(net->Client(), nullptr);
    EXPECT_FALSE(log.Contains(engine::LogType::Log, "消息ID = 51")) << "nothing after the close is dispatched";
    EXPECT_EQ(events, 0);
}

namespace {

struct ScriptCallTest : coretest::LuaHostTest, Session {
    void SetUp() override {
        LuaHostTest::SetUp();
        // The network services, the binder and the game manager are all in place before InitStart,
        // so the scripts find them from the start.
        InstallNet(services());
        services().binder = &LuaBinder::Bind;
        AppFacade::Instance().AddManager<AppFramework::GameManager>(ManagerName::Game);
        lua->InitStart();
    }
    void TearDown() override {
        Net::Instance()->Close();
        EXPECT_EQ(TcpClient::LiveThreads(), 0);
        LuaHostTest::TearDown();  // closes the state, so the leak check sees it handed back
    }
    LoopbackPeer peer{Net::CipherKey()};
};

}  // namespace

TEST_F(ScriptCallTest, CallServerScriptFromLuaReachesThePeer) {
    Net* net = Net::Instance();
    ASSERT_TRUE(RunRoutine(net->Open("127.0.0.1", peer.port()), HoldWhileConnecting()));
    ASSERT_TRUE(net->Connected());
    // Three arguments that must stay distinct on the wire: text, an empty string and nil.
    lua->DoString(R"(
        local me = AppFramework.LuaHelper.GetMe()
        me:CallServerScript('abc')
        me:CallServerScript('')
        me:CallServerScript(nil))");
    ASSERT_TRUE(peer.WaitForPackets(3));
    auto packets = peer.Packets();
    EXPECT_EQ(packets[0].id, 101);
    // In protobuf's wire format 0x0A is the tag of field 1 with a length-delimited value, followed
    // by the length 3 and the three bytes. An empty string still writes the tag and a length of 0,
    // while nil leaves the field unset and the body empty.
    EXPECT_EQ(packets[0].body, (Bytes{0x0A, 0x03, 'a', 'b', 'c'}));
    EXPECT_EQ(packets[1].body, (Bytes{0x0A, 0x00})) << "a present empty buffer";
    EXPECT_EQ(packets[2].body, Bytes{}) << "an absent one";
    EXPECT_EQ(net->KeepQueue().size(), 3u) << "kept for resend";
}

TEST_F(ScriptCallTest, TheScriptsReadServerTime) {
    EXPECT_EQ(services().gameModule("MessageManager"), MessageManager::Instance());
    // A machine offset that differs from the server's nine hours, so that a result built on the
    // wrong one is noticed.
    clock->SetLocalOffset(base::TimeSpan::FromHours(2));
    ServerTime::Init(1700000000000.0, 1700000000000.0 + 9 * 3600000.0);
    clock->AdvanceSeconds(1.5);
    // The 1.5 seconds show up as 1500 ms in the tick count and are cut to one whole second in the
    // two times below. The local time adds the server's 9 * 3600 = 32400 seconds; with the
    // machine's two hours it would have been 1700007201.
    EXPECT_EQ(Eval("AppFramework.LuaHelper.GetTickCount()"), "1700000001500");
    EXPECT_EQ(Eval("AppFramework.LuaHelper.GetCurTime()"), "1700000001");
    EXPECT_EQ(Eval("AppFramework.LuaHelper.GetCurLocalTime()"), "1700032401");
}
