// The scripted development server through the client's own transport: a whole session of a
// login and a game server, numbered and acknowledged like a server, kept across a reconnection,
// refusing packets out of sequence, dropping the socket and staying silent on request.
#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "engine/core/testing/TestSupport.h"
#include "net/Net.h"
#include "net/PacketHandler.h"
#include "net/TcpClient.h"
#include "net/proto/Login.pb.h"
#include "net/proto/PacketId.pb.h"
#include "tools/devserver/ScriptedServer.h"
#include "tools/devserver/testing/FrameSession.h"

using devserver::ScriptedServer;

namespace {

// Records the id and head of every packet the client receives.
struct Recorder : WrenGame::Network::PacketHandler {
    explicit Recorder(std::uint16_t id) : PacketHandler(id) {}
    void OnMessage(std::span<const std::uint8_t> body) override { bodies.emplace_back(body.begin(), body.end()); }
    std::vector<WrenGame::Network::Bytes> bodies;
};

struct ScriptedServerTest : engine::EngineTest, devserver::FrameSession {
    void TearDown() override {
        Net::Instance()->Close();
        EXPECT_EQ(WrenGame::Network::TcpClient::LiveThreads(), 0);
        engine::EngineTest::TearDown();
    }
    void Open(ScriptedServer& server) {
        ASSERT_TRUE(RunRoutine(Net::Instance()->Open("127.0.0.1", server.port()), HoldWhileConnecting()));
        ASSERT_TRUE(Net::Instance()->Connected());
    }
    static void Token(bool isfirst) {
        Packet::TokenLoginReq req;
        req.mutable_token()->set_accid(9);
        req.set_isfirst(isfirst);
        Net::Instance()->Send(Packet::TOKEN_LOGIN_REQ, req, false);
    }
    engine::LogCapture log;
    Recorder tokenReps{Packet::TOKEN_LOGIN_REP};
};

}  // namespace

TEST_F(ScriptedServerTest, LoginThenGameSessionAcrossAReconnection) {
    Net* net = Net::Instance();
    // The login server: message 3 answered with 4, acknowledging the request.
    {
        ScriptedServer login;
        Packet::LoginRep rep;
        rep.mutable_token()->set_accid(9);
        login.AnswerLogin(rep);
        Recorder loginReps(Packet::LOGIN_REP);
        Open(login);
        Packet::LoginReq req;
        req.set_account("a");
        net->Send(Packet::LOGIN_REQ, req, false);
        ASSERT_TRUE(WaitUntil([&] { return loginReps.bodies.size() == 1; }, 10));
        Packet::LoginRep got;
        ASSERT_TRUE(got.ParseFromArray(loginReps.bodies[0].data(), static_cast<int>(loginReps.bodies[0].size())));
        EXPECT_EQ(got.token().accid(), 9u);
        const auto accepted = login.AcceptedOf(Packet::LOGIN_REQ);
        ASSERT_EQ(accepted.size(), 1u);
        Packet::LoginReq decoded;
        ASSERT_TRUE(decoded.ParseFromArray(accepted[0].body.data(), static_cast<int>(accepted[0].body.size())));
        EXPECT_EQ(decoded.account(), "a") << "every client packet is decoded";
        EXPECT_EQ(net->RecvSeq(), 1) << "the server numbers from 1";
        net->Close();
    }

    ScriptedServer game;
    game.AnswerTokenLogin(0);
    Open(game);
    Token(true);
    ASSERT_TRUE(WaitUntil([&] { return tokenReps.bodies.size() == 1; }, 10));
    for (int i = 0; i < 3; ++i) net->Send(Packet::LISTROLE_REQ, Packet::ListRoleReq(), true);
    ASSERT_TRUE(game.WaitFor(Packet::LISTROLE_REQ, 3));
    EXPECT_EQ(game.LastAccepted(), 4);
    game.SendBytes(Packet::CLIENT_PING, {});
    ASSERT_TRUE(WaitUntil([&] { return net->KeepQueue().empty(); }, 10)) << "acknowledged: seq 4";
    EXPECT_EQ(net->RecvSeq(), 2);

    // Lost and reconnected: the re-verification is answered with the session's acknowledgement
    // and the next number.
    game.Drop();
    ASSERT_TRUE(WaitUntil([&] { return !net->Connected(); }, 10));
    net->ResetSeqAndWaitRestore();
    ASSERT_TRUE(RunRoutine(net->Connect(), HoldWhileConnecting()));
    ASSERT_TRUE(net->Connected());
    net->SetUseReverifyingSeq(true);
    Token(false);
    net->SetUseReverifyingSeq(false);
    ASSERT_TRUE(WaitUntil([&] { return tokenReps.bodies.size() == 2; }, 10));
    EXPECT_EQ(game.Connections(), 2);
    EXPECT_EQ(net->SendSeq(), 4) << "restored from the acknowledgement";
    EXPECT_EQ(net->RecvSeq(), 3) << "the numbering went on";

    // Out of sequence: refused, not answered.
    net->Send(Packet::LISTROLE_REQ, Packet::ListRoleReq(), false);  // 5, accepted
    ASSERT_TRUE(game.WaitFor(Packet::LISTROLE_REQ, 4));
    net->SetUseReverifyingSeq(true);
    Token(true);  // numbered 1 but fresh: a new session
    net->SetUseReverifyingSeq(false);
    ASSERT_TRUE(WaitUntil([&] { return tokenReps.bodies.size() == 3; }, 10));
    net->Send(Packet::LISTROLE_REQ, Packet::ListRoleReq(), false);  // 6, where the new session expects 2
    ASSERT_TRUE(WaitUntil([&] { return game.Refused().size() == 1; }, 10));
    EXPECT_EQ(game.Refused()[0].seq, 6);
    EXPECT_EQ(game.LastAccepted(), 1);

    // Silent: read and accepted, never answered.
    game.SetSilent(true);
    Token(true);
    ASSERT_TRUE(game.WaitFor(Packet::TOKEN_LOGIN_REQ, 4));
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_EQ(tokenReps.bodies.size(), 3u);
}
