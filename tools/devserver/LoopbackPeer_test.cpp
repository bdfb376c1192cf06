// The TCP client against the loopback peer: framing on a real socket, the read thread's
// handling of split, joined and damaged frames, sends that never block, and closes that never hang.
#include "tools/devserver/LoopbackPeer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "base/testing/TestSupport.h"
#include "engine/core/LogCapture.h"
#include "net/TcpClient.h"

using namespace WrenGame::Network;
using devserver::LoopbackPeer;

namespace {

const Bytes kKey{'t', 'e', 's', 't', '-', 'k', 'e', 'y'};

std::optional<Bytes> NextPacket(TcpClient& client, int timeoutMs = 2000) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < until) {
        // Tests whether a packet was there, not whether it has bytes, so an empty packet is
        // returned as a value and only a timeout gives nullopt.
        if (auto p = client.DequeuePacket()) return p;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return std::nullopt;
}

bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 2000) {
    return base::testing::Eventually(condition, std::chrono::milliseconds(timeoutMs));
}

// A linear congruential generator, so the same seed gives the same bytes on every run. The top
// byte of each state is used: seed 1 steps to 0x41C67EA6 and yields 0x41 first.
Bytes Noise(std::size_t n, std::uint32_t seed) {
    Bytes out(n);
    for (auto& b : out) {
        seed = seed * 1103515245u + 12345u;
        b = static_cast<std::uint8_t>(seed >> 24);
    }
    return out;
}

// Members are destroyed in reverse order, so the client goes before the peer it talks to and
// before the log capture. The same key reaches both ends.
struct PeerTest : ::testing::Test {
    explicit PeerTest(Bytes key = kKey) : key(key), peer(key) {}
    void Connect(bool compress = true) {
        client = std::make_unique<TcpClient>("127.0.0.1", peer.port(), compress);
        if (!key.empty()) client->SetKey(key);
        ASSERT_TRUE(client->Connect());
        // The kernel completes a connect before the peer's thread accepts it. Until then the peer
        // has no connection and drops what it is told to send, so tests must wait here before
        // sending.
        ASSERT_TRUE(peer.WaitForAccepted(1));
    }
    void TearDown() override {
        if (client) client->Close();
        // Counted after Close, which has to have ended the client's threads by the time it
        // returns.
        EXPECT_EQ(TcpClient::LiveThreads(), 0) << "no thread outlives Close";
    }
    engine::LogCapture log;
    Bytes key;
    LoopbackPeer peer;
    std::unique_ptr<TcpClient> client;
};

// An empty key turns the cipher off at both ends, so the prefix a test passes is exactly what
// travels.
struct ClearPeerTest : PeerTest {
    ClearPeerTest() : PeerTest(Bytes{}) {}
};

}  // namespace

TEST_F(PeerTest, PacketsTravelBothWaysEnciphered) {
    Connect();
    // Three little-endian 16-bit fields, then the body: id 3, sequence 1, acknowledgement 2, and
    // the two bytes 0A FF.
    const Bytes small{3, 0, 1, 0, 2, 0, 0x0A, 0xFF};
    Bytes big = small;
    big.resize(5000, 0x41);  // deflated on the way
    client->Send(small);
    client->Send(big);
    ASSERT_TRUE(peer.WaitForPackets(2));
    EXPECT_EQ(peer.Packets()[0].body, (Bytes{0x0A, 0xFF}));
    // 5000 bytes less the 6-byte head.
    EXPECT_EQ(peer.Packets()[1].body.size(), 4994u);
    // With its head this is 306 bytes, enough to be deflated, so the client must inflate it. The
    // next packet is a bare head and goes plain.
    peer.SendPacket(4, 1, 2, Bytes(300, 7));
    peer.SendPacket(6, 2, 2, {});
    auto first = NextPacket(*client);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->size(), 306u);
    EXPECT_EQ((*first)[0], 4);
    auto second = NextPacket(*client);
    ASSERT_TRUE(second);
    EXPECT_EQ(*second, (Bytes{6, 0, 2, 0, 2, 0}));
}

TEST_F(ClearPeerTest, ReadThreadObeysThePrefix) {
    Connect(/*compress=*/false);
    // Bits 16-29 and 31 are ignored: 05 00 7F 80 announces five plain bytes.
    peer.SendFrame(Bytes{1, 2, 3, 4, 5}, 0x807F0000u);
    EXPECT_EQ(NextPacket(*client), (Bytes{1, 2, 3, 4, 5}));
    // Only the four prefix bytes travel.
    peer.SendFrame({}, 0);
    EXPECT_EQ(NextPacket(*client), Bytes{}) << "a 0-length frame queues an empty packet";
    const Bytes packet(400, 9);
    peer.SendFrame(TcpClient::Deflate(packet), TcpClient::PACKET_ZIP);
    EXPECT_EQ(NextPacket(*client), packet) << "inflated although the client's own compression is off";
    peer.SendFrame(Bytes{6, 0, 1, 0, 0, 0, 0x42}, 0, /*segment=*/1);
    EXPECT_EQ(NextPacket(*client), (Bytes{6, 0, 1, 0, 0, 0, 0x42})) << "1-byte segments";
    // Each payload becomes a 10-byte frame, and the 20 bytes go out in one write, so the read
    // thread has to cut them apart itself.
    peer.SendFrames({Bytes{1, 1, 1, 1, 1, 1}, Bytes{2, 2, 2, 2, 2, 2}});
    EXPECT_EQ(NextPacket(*client), Bytes(6, 1));
    EXPECT_EQ(NextPacket(*client), Bytes(6, 2)) << "two frames in one segment, in order";
}

TEST_F(PeerTest, DamagedFramesAreDroppedAndTheStreamGoesOn) {
    Connect();
    peer.SendFrame(Bytes{0x78, 0x9C, 0xFF, 0xFF, 0x00}, TcpClient::PACKET_ZIP);  // not a deflate stream
    // The cap is static and so shared by every client in the process, which is why the end of the
    // test sets it again.
    TcpClient::SetMaxInflateBytes(1000);
    peer.SendPacket(101, 1, 0, Bytes(5000, 0));  // inflates past the cap
    // 106 bytes with the head, so it goes undeflated and the cap does not touch it. It can only be
    // read if the client deciphered both dropped frames in full.
    peer.SendPacket(101, 2, 0, Bytes(100, 0));
    auto next = NextPacket(*client);
    ASSERT_TRUE(next);
    // Byte 2 is the low byte of the sequence number, which tells this packet from the dropped one
    // with the same id.
    EXPECT_EQ((*next)[2], 2) << "the two damaged frames were dropped, the keystream stayed in step";
    EXPECT_TRUE(client->Connected());
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "InvalidDataException"));
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "passes 1000 bytes"));
    TcpClient::SetMaxInflateBytes(16u << 20);
}

TEST_F(PeerTest, ManySendsNeverBlockAndKeepTheirOrder) {
    Connect(/*compress=*/false);
    peer.SetReading(false);  // nothing leaves the socket buffers until the peer reads again
    constexpr int kCount = 300;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kCount; ++i) {
        Bytes packet = Noise(60000, static_cast<std::uint32_t>(i));  // does not deflate below the limit
        // The send index is written over the id field, low byte first, so the order can be checked
        // on arrival: 299 becomes 2B 01.
        packet[0] = static_cast<std::uint8_t>(i);
        packet[1] = static_cast<std::uint8_t>(i >> 8);
        client->Send(packet);
    }
    const auto spent = std::chrono::steady_clock::now() - start;
    EXPECT_LT(spent, std::chrono::seconds(5)) << "18 MB handed over while the peer reads nothing";
    EXPECT_TRUE(peer.Packets().empty());
    peer.SetReading(true);
    // A longer limit than the default, since all 18 MB have to cross the socket and be deciphered
    // first.
    ASSERT_TRUE(peer.WaitForPackets(kCount, 20000));
    auto packets = peer.Packets();
    for (int i = 0; i < kCount; ++i) ASSERT_EQ(packets[i].id, i);
}

TEST_F(PeerTest, OversizedPayloadIsRefusedBeforeEnciphering) {
    Connect();
    // Noise hardly deflates, so the payload stays above the 65535 bytes a 16-bit length can
    // announce.
    client->Send(Noise(70000, 1));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Packet too large to send: payload of"));
    // Had the refused payload moved the client's keystream, the peer would decipher this packet
    // into garbage and the body check would fail.
    client->Send(Bytes{7, 0, 1, 0, 0, 0, 0x55});
    ASSERT_TRUE(peer.WaitForPackets(1));
    ASSERT_EQ(peer.Packets().size(), 1u);
    EXPECT_EQ(peer.Packets()[0].body, Bytes{0x55}) << "the keystream is still in step";
}

TEST_F(PeerTest, PeerCloseEndsTheReadThread) {
    Connect();
    peer.CloseConnection();
    // The close reaches the client through its read thread, so the state changes a little later
    // and has to be waited for.
    ASSERT_TRUE(WaitFor([&] { return !client->Connected(); }));
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "Close Socket"));
    client->Send(Bytes(10, 1));  // no socket left: dropped silently
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
}

TEST_F(PeerTest, PeerCloseInsideAFrame) {
    Connect();
    peer.SendPacket(1, 1, 0, {});
    ASSERT_TRUE(WaitFor([&] { return client->DequeuePacket().has_value(); }));
    peer.SendPacket(1, 2, 0, {});
    // Waits without dequeuing, so that this packet is certain to be in the queue when the
    // connection breaks.
    ASSERT_TRUE(WaitFor([&] { return client->QueuedPackets() == 1; }));
    // The peer announces 1000 bytes, sends 10 and closes: the read thread sees the close.
    peer.CloseMidFrame(1000, 10);
    ASSERT_TRUE(WaitFor([&] { return !client->Connected(); }));
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "Close Socket"));
    EXPECT_TRUE(client->DequeuePacket()) << "a packet queued before the close is still there";
}

TEST_F(PeerTest, CloseNeverHangsOnAnUnfinishedFrame) {
    Connect();
    // The peer keeps the connection open, so the missing 990 bytes never come and only the
    // client's own Close can end the wait.
    peer.StallMidFrame(1000, 10);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));  // the read thread waits for the rest
    const auto start = std::chrono::steady_clock::now();
    client->Close();
    // A hang is unbounded; the bound only has to hold on a loaded machine.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_FALSE(client->Connected());
    EXPECT_FALSE(log.Contains(engine::LogType::Log, "Close Socket")) << "our own close is no peer close";
    client->Close();  // idle: nothing
}

TEST(TcpClientIdle, RefusedAndUnresolvedConnectsFailCleanly) {
    engine::LogCapture log;
    TcpClient refused("127.0.0.1", LoopbackPeer::ClosedPort(), true);
    EXPECT_FALSE(refused.Connect());
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "Connection refused"));
    refused.Send(Bytes(10, 0));  // idle: raises nothing
    EXPECT_FALSE(refused.DequeuePacket());
    // The .invalid domain is reserved and does not resolve, so the connect fails at the name
    // lookup, before there is a connection to wait for.
    TcpClient unresolved("nonexistent.invalid", 80, true);
    EXPECT_EQ(unresolved.ConnectAsync(), nullptr);
    refused.Close();
    EXPECT_EQ(TcpClient::LiveThreads(), 0);
}

TEST(TcpClientIdle, CloseCancelsAPendingConnect) {
    engine::LogCapture log;
    // The peer's accept queue is already full, so the connect neither succeeds nor is refused and
    // Close meets it still in progress.
    LoopbackPeer peer(kKey, LoopbackPeer::Mode::Unresponsive);
    TcpClient client("127.0.0.1", peer.port(), true);
    auto pending = client.ConnectAsync();
    ASSERT_TRUE(pending);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(pending->IsCompleted()) << "the connect is still pending";
    client.Close();
    // Checked straight after Close with no waiting, so the completion must have run before Close
    // returned.
    EXPECT_TRUE(pending->IsCompleted()) << "the completion ran and reported its error";
    EXPECT_FALSE(client.Connected());
    EXPECT_EQ(TcpClient::LiveThreads(), 0);
}
