// The re-login road against the scripted game server: re-verification with sequence restore and
// retransmission across a reconnection, the re-verification's failures, and the automatic
// re-login wait.
#include <gtest/gtest.h>

#include "login/steps/ProcessAutoReloginWait.h"
#include "login/steps/ProcessDataRetrans.h"
#include "login/steps/ProcessGameReverify.h"
#include "login/steps/ProcessGameVerify.h"
#include "login/steps/testing/StepFixture.h"
#include "net/NetUtil.h"
#include "net/proto/Sync.pb.h"

using devserver::ScriptedServer;
using loginstepstest::StepTest;
using Err = LoginStepErrorCode;

namespace {

// Adds a loss caused by the server and a view of the sequence numbers still kept for resending.
class ReloginTest : public StepTest {
protected:
    // The server closes the connection; the transport reports it.
    void Lose(ScriptedServer& server) {
        int lost = 0;
        // Scoped to this call, so the tests' later checks that no disconnect listener is left do
        // not count it.
        auto sub = Net::Instance()->OnDisconnectHandler.SubscribeScoped([&] { ++lost; });
        server.Drop();
        // A failed ASSERT leaves only this helper; the calling test runs on.
        ASSERT_TRUE(RunUntil([&] { return lost == 1; }, 10, 500));
    }
    static void SendKept() { Net::Instance()->Send(Packet::LISTROLE_REQ, Packet::ListRoleReq(), true); }
    static std::vector<std::uint16_t> KeptSeqs() {
        std::vector<std::uint16_t> out;
        for (const auto& p : Net::Instance()->KeepQueue()) out.push_back(p._head->_seq);
        return out;
    }
};

}  // namespace

// Follows the numbers through two losses. The token request is 1, the role list requests are 2, 3
// and 4, and the script call made while down is 5. The server has accepted 4, so only 5 may be
// sent again.
TEST_F(ReloginTest, ReverifyRestoresTheNumberingAndRetransmissionResendsTheRest) {
    ScriptedServer server;
    LogIn(server);
    Net* net = Net::Instance();
    // Two kept requests the server acknowledges, one it accepts without a word, then the loss.
    SendKept();
    SendKept();
    ASSERT_TRUE(server.WaitFor(Packet::LISTROLE_REQ, 2));
    // A packet from the server brings the acknowledgement of 2 and 3, which empties the keep
    // queue.
    server.SendBytes(Packet::CLIENT_PING, {});
    ASSERT_TRUE(RunUntil([&] { return net->KeepQueue().empty(); }, 10, 500));
    SendKept();  // seq 4
    ASSERT_TRUE(server.WaitFor(Packet::LISTROLE_REQ, 3));
    Lose(server);
    // While down: a script call is kept and goes nowhere.
    Packet::ScriptCallNtf call;
    call.set_buff("hello");
    net->Send(Packet::SCRIPTCALL_NTF, call, true);
    // 4 is still kept because the server accepted it without answering; 5 was numbered with no
    // connection to carry it.
    ASSERT_EQ(KeptSeqs(), (std::vector<std::uint16_t>{4, 5}));
    // The second token request must acknowledge exactly what had been received before the loss.
    const std::uint16_t recvBefore = net->RecvSeq();

    log.Clear();
    ProcessGameReverify reverify;
    ASSERT_TRUE(Run(reverify.Start(), 10));
    EXPECT_EQ(reverify.errorcode(), Err::ERROR_NONE);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"游戏服务器重新连接中...", "第1次尝试连接...", "游戏服务器重新连接成功",
                                                 "游戏服务器重新验证中...", "游戏服务器重新验证成功"}));
    EXPECT_EQ(server.Connections(), 2);
    const auto tokens = server.AcceptedOf(Packet::TOKEN_LOGIN_REQ);
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(tokens[1].seq, 1) << "the token request is numbered 1";
    EXPECT_EQ(tokens[1].ack, recvBefore);
    Packet::TokenLoginReq req;
    ASSERT_TRUE(req.ParseFromArray(tokens[1].body.data(), static_cast<int>(tokens[1].body.size())));
    EXPECT_FALSE(req.isfirst());
    // The counter goes back from 5 to 4, the last number the server accepted, so the resent call
    // gets 5 again and leaves no gap.
    EXPECT_EQ(net->SendSeq(), 4) << "restored from the server's acknowledgement";
    EXPECT_FALSE(net->WaitRestore());
    EXPECT_EQ(KeptSeqs(), (std::vector<std::uint16_t>{5})) << "what the server accepted is not resent";
    // The step must leave no listener behind, neither for the verdict nor for the disconnect.
    EXPECT_EQ(login->gameVerified.Count(), 0u);
    EXPECT_EQ(net->OnDisconnectHandler.Count(), 0u);

    ProcessDataRetrans retrans;
    EXPECT_FALSE(retrans.Success());
    ASSERT_TRUE(Run(retrans.Start(), 10));
    EXPECT_TRUE(retrans.Success());
    ASSERT_TRUE(server.WaitFor(Packet::SCRIPTCALL_NTF, 1));
    const auto resent = server.AcceptedOf(Packet::SCRIPTCALL_NTF);
    ASSERT_EQ(resent.size(), 1u) << "sent once";
    EXPECT_EQ(resent[0].seq, 5) << "numbered after the restored counter";
    EXPECT_TRUE(server.Refused().empty()) << "every packet came in sequence";

    // The next loss: the server accepted the resent call, so its acknowledgement covers it and
    // the next retransmission sends nothing again.
    Lose(server);
    ProcessGameReverify again;
    ASSERT_TRUE(Run(again.Start(), 10));
    ASSERT_EQ(again.errorcode(), Err::ERROR_NONE);
    // Now the server has accepted 5 as well, so nothing is kept and the second retransmission has
    // nothing to send.
    EXPECT_EQ(net->SendSeq(), 5);
    EXPECT_TRUE(net->KeepQueue().empty());
    ProcessDataRetrans second;
    ASSERT_TRUE(Run(second.Start(), 10));
    EXPECT_TRUE(second.Success());
    SendKept();
    ASSERT_TRUE(server.WaitFor(Packet::LISTROLE_REQ, 4));
    // Index 3 is the fourth role list request, after the three sent before the first loss.
    EXPECT_EQ(server.AcceptedOf(Packet::LISTROLE_REQ)[3].seq, 6) << "numbering goes on after the restore";
    EXPECT_EQ(server.AcceptedOf(Packet::SCRIPTCALL_NTF).size(), 1u);
}

// Five failures run in turn on the same Net and host. Blocks that log in therefore compare request
// counts with a value taken beforehand and close the connection at their end.
TEST_F(ReloginTest, ReverifyFailures) {
    // No transport client: the reconnection ends at once.
    {
        ProcessGameReverify step;
        ASSERT_TRUE(Run(step.Start()));
        EXPECT_EQ(step.errorcode(), Err::ERROR_NETWORK);
        EXPECT_EQ(Lines().back(), "游戏服务器重新连接失败");
        // Nobody has logged in yet, so the count is still zero: a failed connection must not lead
        // to a token request.
        EXPECT_EQ(login->gameRequests, 0);
        EXPECT_TRUE(Net::Instance()->WaitRestore()) << "left for the first packet that comes later";
    }
    // The server is gone: the connector's attempts fail, no token request, no loss line.
    {
        auto server = std::make_unique<ScriptedServer>();
        LogIn(*server);
        Lose(*server);
        // Destroying the server leaves nothing to connect to, unlike the blocks below, where it
        // goes on listening after the drop.
        server.reset();
        log.Clear();
        const int before = login->gameRequests;
        ProcessGameReverify step;
        ASSERT_TRUE(Run(step.Start()));
        EXPECT_EQ(step.errorcode(), Err::ERROR_NETWORK);
        EXPECT_EQ(login->gameRequests, before);
        EXPECT_EQ(Lines().back(), "游戏服务器重新连接失败");
        // This line belongs to the wait for the verdict, which a failed connection never reaches.
        EXPECT_FALSE(Logged("游戏服务器重新验证断开"));
        EXPECT_EQ(Net::Instance()->OnDisconnectHandler.Count(), 0u);
        Net::Instance()->Close();
    }
    // The server refuses the token.
    {
        ScriptedServer server;
        LogIn(server);
        Lose(server);
        // Set only after LogIn, which needs its own token request accepted.
        server.AnswerTokenLogin(Packet::TokenLoginRep::VERIFY_ERROR);
        ProcessGameReverify step;
        ASSERT_TRUE(Run(step.Start(), 10));
        EXPECT_EQ(step.errorcode(), Err::ERROR_VERIFY);
        EXPECT_EQ(Lines().back(), "游戏服务器重新验证失败");
        // A refusal alone does not close the connection, so the block does it.
        EXPECT_TRUE(Net::Instance()->Connected());
        Net::Instance()->Close();
    }
    // The server stays silent: 5000 ms from the request still wait, one more closes the socket;
    // the loss reaches no listener, so only the time-out line is written.
    {
        ScriptedServer server;
        LogIn(server);
        Lose(server);
        server.SetSilent(true);
        ProcessGameReverify step;
        const int before = login->gameRequests;
        auto done = Begin(step.Start());
        ASSERT_TRUE(RunUntil([&] { return login->gameRequests > before; }, 0));
        // The start equals the present tick count, so the 5000 ms added next are measured from the
        // request itself.
        EXPECT_EQ(step.verifyStartTime(), NetUtil::GetTickCount());
        clock->Advance(base::TimeSpan::FromMilliseconds(5000));
        // Exactly 5000 ms have passed, which is not yet more than the limit; the single
        // millisecond of the later frame makes it 5001.
        Frame(0);
        EXPECT_FALSE(*done);
        log.Clear();
        Frame(1);
        ASSERT_TRUE(*done);
        EXPECT_EQ(step.errorcode(), Err::ERROR_NETWORK);
        // Gives the closing of the socket time to be reported, so that a listener left behind
        // would write its extra line.
        for (int i = 0; i < 20; ++i) Frame();
        EXPECT_FALSE(Net::Instance()->Connected()) << "the step closed the socket";
        EXPECT_EQ(Lines(), std::vector<std::string>{"游戏服务器重新验证超时"});
        Net::Instance()->Close();
    }
    // The verdict and the loss in one frame: both lines, a network failure.
    {
        ScriptedServer server;
        LogIn(server);
        Lose(server);
        // The reply and the close go out back to back. The default reply counts as accepted, as
        // the success line below shows.
        server.On(Packet::TOKEN_LOGIN_REQ, [](ScriptedServer& s, const ScriptedServer::Received&) {
            s.Send(Packet::TOKEN_LOGIN_REP, Packet::TokenLoginRep());
            s.Drop();
        });
        ProcessGameReverify step;
        const int before = login->gameRequests;
        auto done = Begin(step.Start());
        ASSERT_TRUE(RunUntil([&] { return login->gameRequests > before; }, 0));
        // The second token request is the one of this step; the first came from LogIn.
        ASSERT_TRUE(server.WaitFor(Packet::TOKEN_LOGIN_REQ, 2));
        // Only after the close has arrived is a frame run, so that the reply and the loss are
        // handled together in it.
        ASSERT_TRUE(ClientSawTheClose());
        Frame(0);
        ASSERT_TRUE(*done);
        // The loss outweighs the success: a verified login without a connection is of no use to
        // the steps that follow.
        EXPECT_EQ(step.errorcode(), Err::ERROR_NETWORK);
        const auto lines = Lines();
        EXPECT_EQ(lines[lines.size() - 2], "游戏服务器重新验证成功");
        EXPECT_EQ(lines.back(), "游戏服务器重新验证断开");
        Net::Instance()->Close();
    }
}

// Raises the disconnect event by hand, so no scripted server is needed.
TEST_F(StepTest, AutoReloginWaitStartsOneReloginPerLoss) {
    Net* net = Net::Instance();
    struct Case {
        const char* name;
        // closeFirst and lose act before the routine's next step, closeAfter raises a loss once it
        // has ended.
        bool lose, closeFirst, closeAfter;
        int relogins;
    };
    const Case cases[] = {
        {"loss", true, false, false, 1},
        {"closed and lost before the same step", true, true, false, 0},
        {"closed, loss reported later", false, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        login->relogins = 0;
        log.Clear();
        auto wait = std::make_unique<ProcessAutoReloginWait>();
        auto done = Begin(wait->Start());
        // The routine has already run up to its first wait inside Begin, so it is subscribed and
        // has logged before any frame.
        EXPECT_EQ(net->OnDisconnectHandler.Count(), 1u);
        EXPECT_EQ(Lines(), std::vector<std::string>{"等待自动重登开始"});
        Frame();
        EXPECT_FALSE(*done) << "armed until a loss or a close";
        // In the second case both flags are set before the routine looks again, and the Close must
        // win.
        if (c.closeFirst) wait->Close();
        if (c.lose) net->OnDisconnectHandler.Raise();
        Frame();
        EXPECT_TRUE(*done);
        // Unsubscribed as soon as the wait ends, so the later loss of the third case finds no
        // listener.
        EXPECT_EQ(net->OnDisconnectHandler.Count(), 0u);
        if (c.closeAfter) net->OnDisconnectHandler.Raise();
        wait.reset();  // the manager drops it; the loss reaches nothing
        Frame();
        EXPECT_EQ(login->relogins, c.relogins);
        EXPECT_EQ(Lines(), (std::vector<std::string>{"等待自动重登开始", "等待自动重登结束"}));
    }
    // A loss while no wait is armed starts nothing.
    net->OnDisconnectHandler.Raise();
    Frame();
    // The counter was set to zero by the last case, which expects none, so a single stray re-login
    // would show here.
    EXPECT_EQ(login->relogins, 0);
}
