/*
 * Exercises the numbering, acknowledgement, resend and address-list logic of Net without a server.
 * No client is ever created, so sends reach no socket, yet counters and the kept queue still move
 * as they would when connected. Received packets are fed straight into OnPacketReceived, bypassing
 * Update. Tests in the fixture share its helpers for faking a server packet and for setting the
 * send counter.
 */
#include "net/Net.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/Random.h"
#include "engine/core/LogCapture.h"
#include "engine/core/testing/TestSupport.h"
#include "net/proto/Login.pb.h"

using namespace WrenGame::Network;

namespace {

struct NetTest : engine::EngineTest {
    Net* net = Net::Instance();
    Packet::ListRoleReq kept;
    Packet::ClientPing ping;

    // The server acknowledges `ack` with a packet of sequence number `seq`.
    void Receive(std::uint16_t seq, std::uint16_t ack, std::uint16_t id = 2) {
        // Six head bytes with an empty body are enough, as only the head drives the bookkeeping.
        net->OnPacketReceived(PacketData(PacketHead(id, seq, ack).ToArray()));
    }
    // Moves the send counter through restore mode, as a reconnection does.
    void SetSendSeq(std::uint16_t value) {
        // Passing the current RecvSeq leaves that counter alone. The value is also handled as an
        // acknowledgement, so it can remove kept packets.
        net->ResetSeqAndWaitRestore();
        Receive(net->RecvSeq(), value);
    }
    std::vector<std::uint16_t> KeptSeqs() const {
        std::vector<std::uint16_t> out;
        for (const auto& p : net->KeepQueue()) out.push_back(p._head->_seq);
        return out;
    }
    engine::LogCapture log;
};

}  // namespace

TEST_F(NetTest, InstanceIsOneObjectThatSurvivesSceneChanges) {
    EXPECT_EQ(Net::Instance(), net);
    EXPECT_EQ(net->gameObject()->name(), "Net");
    EXPECT_FALSE(net->Connected());
}

TEST_F(NetTest, SendNumbering) {
    net->Send(7, kept, true);
    ASSERT_EQ(net->KeepQueue().size(), 1u);
    // Id, sequence and acknowledgement take two bytes each, low byte first; the empty message adds
    // no body.
    EXPECT_EQ(net->KeepQueue()[0].ToArray(), (Bytes{7, 0, 1, 0, 0, 0})) << "first send: sequence 1, ack 0";

    net->Send(1, ping, false);
    EXPECT_EQ(net->KeepQueue().size(), 1u) << "not kept";
    EXPECT_EQ(net->SendSeq(), 2);

    // The packet kept as 1 stays queued: 65535 lies more than half the number space away, so it
    // reads as an old acknowledgement.
    SetSendSeq(65535);
    net->Send(7, kept, true);
    EXPECT_EQ(net->KeepQueue().back()._head->_seq, 0) << "65535 wraps to 0";

    net->SetUseReverifyingSeq(true);
    net->Send(5, ping, false);
    net->Send(5, ping, false);
    net->Send(7, kept, true);
    EXPECT_EQ(net->KeepQueue().back()._head->_seq, 1);
    // Still 0 from the wrapped send, although three messages went out in between.
    EXPECT_EQ(net->SendSeq(), 0) << "reverifying sends leave the counter alone";
    net->SetUseReverifyingSeq(false);

    SetSendSeq(40);  // restore: the server's ack 40 sets the counter
    net->Send(1, ping, false);
    EXPECT_EQ(net->SendSeq(), 41);
}

TEST_F(NetTest, AcknowledgementTable) {
    struct Case {
        std::vector<std::uint16_t> kept;
        std::uint16_t ack;
        std::vector<std::uint16_t> left;
    } cases[] = {
        {{5, 6, 7}, 6, {7}},
        {{5, 6, 7}, 4, {5, 6, 7}},
        {{5, 6, 7}, 7, {}},
        {{65530}, 3, {}},      // the ack has wrapped past the kept number
        {{3}, 65530, {3}},     // an old ack does not cover a wrapped number
        {{32768}, 0, {}},      // exactly half the space apart counts as wrapped
        {{10, 3}, 5, {10, 3}}, // removal stops at the oldest unacknowledged packet
    };
    // For each row the queue is emptied, the kept numbers are produced by real sends, and one
    // acknowledgement is applied. Acknowledging the front packet always removes at least that one,
    // so the clearing loop ends.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.kept) + " ack " + std::to_string(c.ack));
        while (!net->KeepQueue().empty()) Receive(0, net->KeepQueue().front()._head->_seq);  // clear the queue
        // One below the first wanted number, because a send raises the counter before using it.
        SetSendSeq(static_cast<std::uint16_t>(c.kept[0] - 1));
        // Pings that are not kept use up the numbers in between. For 10 followed by 3 that takes
        // 65528 of them, through the wrap at 65535.
        for (std::uint16_t s : c.kept) {
            while (net->SendSeq() != static_cast<std::uint16_t>(s - 1)) net->Send(1, ping, false);
            net->Send(7, kept, true);
        }
        ASSERT_EQ(KeptSeqs(), c.kept);
        // In the last row ack 5 does not cover 10, so the loop stops there and never looks at 3.
        Receive(99, c.ack);
        EXPECT_EQ(KeptSeqs(), c.left);
        EXPECT_EQ(net->RecvSeq(), 99);
    }
    Receive(3, 0);
    EXPECT_EQ(net->RecvSeq(), 3) << "a lower sequence number is taken as it is";
}

TEST_F(NetTest, RetransCmdRenumbersOldestFirstAndKeepsThePackets) {
    net->RetransCmd();
    EXPECT_EQ(net->SendSeq(), 0) << "an empty queue sends nothing";
    for (int i = 0; i < 3; ++i) net->Send(7, kept, true);
    // Ack 0 covers none of 1, 2 and 3, so all stay queued; 21 becomes the acknowledgement the
    // resend must carry.
    Receive(21, 0);
    net->RetransCmd();
    ASSERT_EQ(net->KeepQueue().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // Three sends left the counter at 3, so the resend uses 4, 5 and 6.
        EXPECT_EQ(net->KeepQueue()[i]._head->_seq, 4 + i);
        EXPECT_EQ(net->KeepQueue()[i]._head->_ack, 21);
    }
    // Reverifying mode does not apply to a resend.
    net->SetUseReverifyingSeq(true);
    net->RetransCmd();
    // The numbering goes on after 6; the fixed number 1 would show here if the mode applied.
    EXPECT_EQ(net->KeepQueue()[0]._head->_seq, 7);
}

TEST_F(NetTest, UnhandledIdsAreCountedAndLogged) {
    net->Send(7, kept, true);
    // Ack 1 releases the kept packet even though nothing handles id 2: the bookkeeping runs before
    // the dispatch.
    Receive(5, 1, 2);
    EXPECT_TRUE(net->KeepQueue().empty());
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "[消息处理]消息未处理，消息ID = 2"));
}

TEST_F(NetTest, OpenUrlsShufflesWithTheSeededRandomAndSkipsBadEntries) {
    // Each entry fails in its own way: no colon, an empty port, letters, a port above 65535, and
    // port 0 after the last of two colons.
    std::vector<std::string> urls{"no-colon", "host:", "host:http", "host:70000", "a:b:0"};
    base::Random::SetDefault(std::make_shared<base::Random>(7));
    std::vector<std::string> expected = urls;
    // A second generator with the same seed, drawn from with the same ranges in the same order,
    // predicts the shuffle.
    base::Random same(7);
    for (int i = 0; i + 1 < static_cast<int>(expected.size()); ++i) std::swap(expected[i], expected[same.Next(i, static_cast<int>(expected.size()))]);
    // With no valid entry the routine never reaches a connect and so has nothing to wait for; all
    // its log lines are there when this returns.
    net->StartCoroutine(net->Open(urls));
    EXPECT_EQ(urls, expected) << "shuffled in place";
    std::vector<std::string> tried;
    for (const auto& line : log.Messages(engine::LogType::Log))
        if (line.rfind("服务器[", 0) == 0) tried.push_back(line);
    ASSERT_EQ(tried.size(), urls.size());
    for (std::size_t i = 0; i < urls.size(); ++i) EXPECT_EQ(tried[i], "服务器[" + urls[i] + "]连接中...");
    EXPECT_EQ(log.Count(engine::LogType::Error), urls.size()) << "each bad entry is logged and skipped";
    EXPECT_FALSE(log.Contains(engine::LogType::Log, "尝试连接")) << "no connect was made";
    EXPECT_FALSE(net->Connected());

    std::vector<std::string> none;
    log.Clear();
    net->StartCoroutine(net->Open(none));
    EXPECT_EQ(log.entries().size(), 0u);
}

// Uses no fixture, so the component placed here exists before Instance() first searches in this
// test.
TEST(NetInstance, TakesTheSceneComponentAndReplacesADestroyedOne) {
    auto* go = engine::GameObject::Create("Network");
    Net* placed = go->AddComponent<Net>();
    EXPECT_EQ(Net::Instance(), placed) << "found in the loaded scenes";
    // Destroyed at once, so the remembered reference is null and the next Instance() has to create
    // a new object.
    engine::Object::DestroyImmediate(go);
    Net* made = Net::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->name(), "Net");
    EXPECT_EQ(Net::Existing(), made);
    engine::ResetEngineForTest();
}

TEST(NetSettings, CipherKeyIsASettingAndRefusesEmpty) {
    const Bytes builtIn = Net::CipherKey();
    // Holds when ORBIT_NET_CIPHER_KEY is unset, or is itself eight bytes long.
    EXPECT_EQ(builtIn.size(), 8u);
    const std::uint8_t key[] = {1, 2, 3};
    Net::SetCipherKey(key);
    EXPECT_EQ(Net::CipherKey(), (Bytes{1, 2, 3}));
    EXPECT_THROW(Net::SetCipherKey({}), std::invalid_argument);
    // The empty key is refused before anything is assigned, so the previous one stays.
    EXPECT_EQ(Net::CipherKey(), (Bytes{1, 2, 3}));
}
