// A whole session's server side against the real transport: the loopback peer sends the role,
// sync and script-call messages through the real framing in one write; Net dispatches them in one
// frame and the scripts see them in arrival order.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "messages/Guild.h"
#include "messages/Player.h"
#include "messages/testing/TestSupport.h"
#include "net/Net.h"
#include "net/NetInstall.h"
#include "net/TcpClient.h"
#include "tools/devserver/LoopbackPeer.h"

using messagestest::Hex;
using testing::ElementsAre;
using WrenGame::Network::Bytes;
using WrenGame::Network::PacketHead;

namespace {

struct MessagesLoopbackTest : messagestest::MessagesTest {
    void SetUp() override {
        MessagesTest::SetUp();
        InstallNet(services());
        InstallMessages(services());  // after InstallNet, as the composition root does
    }
    void TearDown() override {
        Net::Instance()->Close();
        EXPECT_EQ(WrenGame::Network::TcpClient::LiveThreads(), 0);
        MessagesTest::TearDown();
    }
    void Frame() {
        engine::Runtime::Instance().Step(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    static Bytes Packet(std::uint16_t id, std::uint16_t seq, const std::string& hex) {
        Bytes packet = PacketHead(id, seq, 0).ToArray();
        Bytes body = Hex(hex);
        packet.insert(packet.end(), body.begin(), body.end());
        return packet;
    }
    // The journal lines the scripts wrote.
    static std::vector<std::string> ScriptCalls() {
        std::vector<std::string> out;
        for (const auto& line : Calls())
            if (line.starts_with("EnterGame") || line.starts_with("Player.") || line.starts_with("Guild.") ||
                line.starts_with("Rpc."))
                out.push_back(line);
        return out;
    }

    devserver::LoopbackPeer peer{Net::CipherKey()};
};

}  // namespace

TEST_F(MessagesLoopbackTest, OneWriteOfServerMessagesReachesTheScriptsInOrder) {
    Net* net = Net::Instance();
    bool opened = false;
    net->StartCoroutine([](Net* n, int port, bool* done) -> engine::Routine {
        co_await n->Open("127.0.0.1", port);
        *done = true;
    }(net, peer.port(), &opened));
    for (int i = 0; i < 500 && !opened; ++i) Frame();
    ASSERT_TRUE(net->Connected());
    ASSERT_TRUE(peer.WaitForAccepted(1));

    std::uint16_t seq = 1;
    peer.SendFrames({
        Packet(8, seq++, "12 06 08 2A 12 02 52 31"),       // one role: 42 "R1"
        Packet(14, seq++, ""),                             // entered
        Packet(102, seq++, "08 2A 10 03 1A 02 52 31"),     // id 42, role 3, "R1"
        Packet(103, seq++, "0A 04 08 05 10 02"),           // level 2, source 0
        Packet(104, seq++, "0A 08 08 87 80 80 80 30 10 09"),
        Packet(105, seq++, "08 07 12 01 47"),
        Packet(106, seq++, "0A 04 08 01 10 64 10 02"),
        Packet(107, seq++, "0A 04 08 01 10 01"),
        Packet(101, seq++, "0A 03 00 41 00"),
        Packet(101, seq++, "0A 01 42"),
        Packet(101, seq++, "0A 00"),
    });
    for (int i = 0; i < 200 && ScriptCalls().size() < 7; ++i) Frame();

    EXPECT_THAT(ScriptCalls(), ElementsAre("EnterGame.Enter true", "Player.OnLogin 42", "Player.OnValueChange 5 2 0",
                                           "Guild.OnValueChange 1 100(userdata) 2", "Rpc.OnCallScript 3 004100",
                                           "Rpc.OnCallScript 1 42", "Rpc.OnCallScript 0 "));
    EXPECT_EQ(Player::Self().NickName(), "R1");
    EXPECT_EQ(Player::Self().GetVars().GetVar(3, 7), 9);
    EXPECT_EQ(Guild::Self().name, "G");
    EXPECT_EQ(Guild::Self().GetVars().GetKey(1), 1);
    // The list reply's role was entered: the peer got the enter-role request for 42.
    ASSERT_TRUE(peer.WaitForPackets(1));
    auto packets = peer.Packets();
    EXPECT_EQ(packets[0].id, 13);
    EXPECT_EQ(packets[0].body, Hex("08 2A"));
}
