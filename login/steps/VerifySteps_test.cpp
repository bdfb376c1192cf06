// The login-server and game-server verification steps against the scripted development servers:
// each outcome with its log lines, the strict time-outs on the tick count, a loss in the
// verdict's frame, the game servers' order and the entries that are not host:port.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "login/steps/ProcessGameVerify.h"
#include "login/steps/ProcessLoginVerify.h"
#include "login/steps/testing/StepFixture.h"
#include "net/NetUtil.h"

using devserver::ScriptedServer;
using loginstepstest::LoginReply;
using loginstepstest::StepTest;
using Err = LoginStepErrorCode;

namespace {

std::string Closed() { return "127.0.0.1:" + std::to_string(devserver::LoopbackPeer::ClosedPort()); }

// The order the step tries `urls` in with the default random seeded as `seed`.
std::vector<std::string> Shuffled(std::vector<std::string> urls, std::uint64_t seed) {
    base::Random random(seed);
    const int count = static_cast<int>(urls.size());
    for (int i = 0; i < count - 1; ++i) std::swap(urls[i], urls[random.Next(i, count)]);
    return urls;
}

std::vector<std::string> Only(const std::vector<std::string>& lines, const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& l : lines)
        if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
}

}  // namespace

TEST_F(StepTest, LoginVerifyOutcomes) {
    struct Case {
        const char* name;
        bool reachable;
        std::optional<int> reply;  // the reply's errcode, also one outside the enumeration
        Err expected;
        int verifyCode;  // errorcode_verify afterwards
        const char* last;
    };
    const Case cases[] = {
        {"unreachable", false, std::nullopt, Err::ERROR_NETWORK, 0, "登录服务器连接失败"},
        {"accepted", true, Packet::LoginRep::SUCCESS, Err::ERROR_NONE, 0, "登录服务器验证成功"},
        {"parameters", true, Packet::LoginRep::PARAM_ERROR, Err::ERROR_VERIFY, 1, "登录服务器验证失败"},
        {"password", true, Packet::LoginRep::PASSWORD_ERROR, Err::ERROR_VERIFY, 2, "登录服务器验证失败"},
        {"number limit", true, Packet::LoginRep::NUMLIMIT_ERROR, Err::ERROR_VERIFY, 6, "登录服务器验证失败"},
        {"first creation", true, Packet::LoginRep::FIRSTCREATE_ERROR, Err::ERROR_VERIFY, 0, "登录服务器验证失败"},
        {"unknown", true, Packet::LoginRep::UNKNOWN_ERROR, Err::ERROR_VERIFY, 0, "登录服务器验证失败"},
        // A code outside the reply's list fails its decoding: no verdict, the step times out.
        {"code outside the list", true, 9, Err::ERROR_NETWORK, 0, "登录服务器验证超时"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedServer server;
        if (c.reply && Packet::LoginRep::ErrorCode_IsValid(*c.reply)) {
            server.AnswerLogin(LoginReply(static_cast<Packet::LoginRep::ErrorCode>(*c.reply)));
        } else if (c.reply) {
            // Field 1 (errcode) as a varint of that value: the decoder refuses the body.
            const std::uint8_t code = static_cast<std::uint8_t>(*c.reply);
            server.On(Packet::LOGIN_REQ, [code](ScriptedServer& s, const ScriptedServer::Received&) {
                s.SendBytes(Packet::LOGIN_REP, {0x08, code});
            });
        }
        login->errorcodeVerify = 0;
        const std::vector<std::string> configured{c.reachable ? server.Address() : Closed()};
        Client::State().loginUrls = configured;
        log.Clear();
        ProcessLoginVerify step;
        ASSERT_TRUE(Run(step.Start()));
        EXPECT_EQ(step.errorcode(), c.expected);
        EXPECT_EQ(login->errorcodeVerify, c.verifyCode);
        EXPECT_EQ(Lines().back(), c.last);
        EXPECT_EQ(Lines().front(), "登录服务器连接中...");
        EXPECT_EQ(Client::State().loginUrls, configured);
        EXPECT_EQ(login->loginVerified.Count(), 0u) << "listeners removed";
        EXPECT_EQ(Net::Instance()->OnDisconnectHandler.Count(), 0u);
        if (c.reachable) {
            EXPECT_TRUE(Logged("登录服务器连接成功"));
            EXPECT_TRUE(Logged("登录服务器验证中..."));
            EXPECT_EQ(server.AcceptedOf(Packet::LOGIN_REQ).size(), 1u);
            EXPECT_EQ(login->token != nullptr, c.expected == Err::ERROR_NONE) << "a refusal leaves no token";
        }
        Net::Instance()->Close();
    }
    // A verdict in the request's own frame is read at the next resume.
    {
        ScriptedServer server;
        Client::State().loginUrls = {server.Address()};
        login->verdictInRequest = true;
        ProcessLoginVerify step;
        const int before = login->loginRequests;
        auto done = Begin(step.Start());
        ASSERT_TRUE(RunUntil([&] { return login->loginRequests > before; }, 0));
        EXPECT_FALSE(*done);
        EXPECT_EQ(step.state(), LoginVerifyState::VERIFIED_SUCCESS);
        Frame(0);
        EXPECT_TRUE(*done);
        EXPECT_EQ(step.errorcode(), Err::ERROR_NONE);
        login->verdictInRequest = false;
        Net::Instance()->Close();
    }
    // No login server at all: nothing tried, a network failure.
    Client::State().loginUrls.clear();
    ProcessLoginVerify none;
    ASSERT_TRUE(Run(none.Start()));
    EXPECT_EQ(none.errorcode(), Err::ERROR_NETWORK);
}

// The verdict wait of both steps: exactly the limit after the request still waits, a millisecond
// more times out; a verdict and a loss that reach the same frame count as the loss.
TEST_F(StepTest, VerdictWaitIsStrictAndALossWins) {
    struct Case {
        const char* name;
        bool game;
        std::uint64_t limit;
        std::vector<std::string> lines;  // timed out; lost with an accepting verdict
    };
    const Case cases[] = {
        {"login server", false, 20000, {"登录服务器验证超时", "登录服务器验证成功", "登录服务器验证断开"}},
        {"game server", true, 10000, {"游戏服务器验证超时", "游戏服务器验证成功", "游戏服务器验证断开"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Time-out: a server that reads and never answers.
        {
            ScriptedServer server;
            (c.game ? Client::State().gameUrls : Client::State().loginUrls) = {server.Address()};
            ProcessLoginVerify loginStep;
            ProcessGameVerify gameStep;
            const int before = login->loginRequests + login->gameRequests;
            auto done = Begin(c.game ? gameStep.Start() : loginStep.Start());
            ASSERT_TRUE(RunUntil([&] { return login->loginRequests + login->gameRequests > before; }, 0));
            const std::uint64_t sent = c.game ? gameStep.verifyStartTime() : loginStep.verifyStartTime();
            EXPECT_EQ(sent, NetUtil::GetTickCount());
            clock->Advance(base::TimeSpan::FromMilliseconds(static_cast<double>(c.limit)));
            Frame(0);
            EXPECT_FALSE(*done) << "exactly the limit: still waiting";
            Frame(1);
            ASSERT_TRUE(*done);
            EXPECT_EQ(c.game ? gameStep.errorcode() : loginStep.errorcode(), Err::ERROR_NETWORK);
            EXPECT_EQ(Lines().back(), c.lines[0]);
            Net::Instance()->Close();
        }
        // The accepting verdict and the server's close arrive before the same frame.
        {
            ScriptedServer server;
            if (c.game)
                server.On(Packet::TOKEN_LOGIN_REQ, [](ScriptedServer& s, const ScriptedServer::Received&) {
                    Packet::TokenLoginRep rep;
                    s.Send(Packet::TOKEN_LOGIN_REP, rep);
                    s.Drop();
                });
            else
                server.On(Packet::LOGIN_REQ, [](ScriptedServer& s, const ScriptedServer::Received&) {
                    s.Send(Packet::LOGIN_REP, LoginReply(Packet::LoginRep::SUCCESS));
                    s.Drop();
                });
            (c.game ? Client::State().gameUrls : Client::State().loginUrls) = {server.Address()};
            ProcessLoginVerify loginStep;
            ProcessGameVerify gameStep;
            log.Clear();
            const int before = login->loginRequests + login->gameRequests;
            auto done = Begin(c.game ? gameStep.Start() : loginStep.Start());
            ASSERT_TRUE(RunUntil([&] { return login->loginRequests + login->gameRequests > before; }, 0));
            ASSERT_TRUE(server.WaitFor(c.game ? Packet::TOKEN_LOGIN_REQ : Packet::LOGIN_REQ, 1));
            ASSERT_TRUE(ClientSawTheClose());
            Frame(0);
            ASSERT_TRUE(*done) << "one server only: the step ends";
            EXPECT_EQ(c.game ? gameStep.errorcode() : loginStep.errorcode(), Err::ERROR_NETWORK);
            const auto lines = Lines();
            ASSERT_GE(lines.size(), 2u);
            EXPECT_EQ(lines[lines.size() - 2], c.lines[1]);
            EXPECT_EQ(lines.back(), c.lines[2]);
            Net::Instance()->Close();
        }
    }
}

TEST_F(StepTest, GameVerifyTriesTheServersInShuffledOrder) {
    // Each server answers the token with its code; none: unreachable.
    struct Case {
        const char* name;
        std::vector<std::optional<int>> servers;  // in the order tried
        Err expected;
        int verifyCode;
        std::size_t tried;      // servers that received the token
        int acceptedBy;         // index of the open connection's server, -1 none
    };
    const int overload = Packet::TokenLoginRep::LOAD_ERROR;
    const Case cases[] = {
        {"overloaded, then accepting", {overload, 0}, Err::ERROR_NONE, 6, 2, 1},
        {"all overloaded", {overload, overload}, Err::ERROR_VERIFY, 6, 2, -1},
        {"parameters refused first", {Packet::TokenLoginRep::PARAM_ERROR, 0}, Err::ERROR_VERIFY, 5, 1, -1},
        {"token refused first", {Packet::TokenLoginRep::VERIFY_ERROR, 0}, Err::ERROR_VERIFY, 5, 1, -1},
        {"unknown error first", {Packet::TokenLoginRep::UNKNOWN_ERROR, 0}, Err::ERROR_VERIFY, 5, 1, -1},
        {"unreachable, then overloaded", {std::nullopt, overload}, Err::ERROR_VERIFY, 6, 1, -1},
        {"overloaded, then unreachable", {overload, std::nullopt}, Err::ERROR_NETWORK, 6, 1, -1},
        {"unreachable, then accepting", {std::nullopt, 0}, Err::ERROR_NONE, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::unique_ptr<ScriptedServer>> servers;
        std::vector<std::string> order;
        for (const auto& code : c.servers) {
            servers.push_back(std::make_unique<ScriptedServer>());
            if (code) {
                servers.back()->AnswerTokenLogin(*code);
                order.push_back(servers.back()->Address());
            } else {
                order.push_back(Closed());
            }
        }
        // Configure the list so that the seeded shuffle tries it in `order`.
        std::vector<std::string> configured = order;
        const std::uint64_t seed = 9;
        while (Shuffled(configured, seed) != order) std::next_permutation(configured.begin(), configured.end());
        Client::State().gameUrls = configured;
        base::Random::SetDefault(std::make_shared<base::Random>(seed));
        login->errorcodeVerify = 0;
        log.Clear();
        ProcessGameVerify step;
        ASSERT_TRUE(Run(step.Start()));
        EXPECT_EQ(step.errorcode(), c.expected);
        EXPECT_EQ(login->errorcodeVerify, c.verifyCode);
        EXPECT_EQ(Client::State().gameUrls, configured) << "the configured order is kept";
        std::size_t tried = 0;
        for (const auto& s : servers) tried += s->AcceptedOf(Packet::TOKEN_LOGIN_REQ).size();
        EXPECT_EQ(tried, c.tried);
        if (c.acceptedBy >= 0) {
            EXPECT_TRUE(Net::Instance()->Connected()) << "the accepting server's connection stays open";
            EXPECT_EQ(servers[c.acceptedBy]->Connections(), 1);
            // The same token, byte for byte, at every server that got it.
            const auto sent = servers[c.acceptedBy]->AcceptedOf(Packet::TOKEN_LOGIN_REQ);
            ASSERT_EQ(sent.size(), 1u);
            Packet::TokenLoginReq req;
            ASSERT_TRUE(req.ParseFromArray(sent[0].body.data(), static_cast<int>(sent[0].body.size())));
            EXPECT_TRUE(req.isfirst());
            EXPECT_EQ(req.token().SerializeAsString(), loginstepstest::TestToken().SerializeAsString());
        }
        EXPECT_EQ(login->gameVerified.Count(), 0u);
        EXPECT_EQ(Net::Instance()->OnDisconnectHandler.Count(), 0u);
        // One connecting line per server tried, in the order tried.
        const auto connecting = Only(Lines(), "游戏服务器[");
        ASSERT_FALSE(connecting.empty());
        EXPECT_EQ(connecting.front(), "游戏服务器[" + order[0] + "]连接中...");
        Net::Instance()->Close();
    }
}

TEST_F(StepTest, GameVerifyWithoutAUsableEntryIsANetworkFailure) {
    ScriptedServer good;
    good.AnswerTokenLogin(0);
    // No entry: no attempt, and no verified login without a game connection.
    Client::State().gameUrls.clear();
    ProcessGameVerify empty;
    ASSERT_TRUE(Run(empty.Start()));
    EXPECT_EQ(empty.errorcode(), Err::ERROR_NETWORK);
    EXPECT_FALSE(Net::Instance()->Connected());

    // Entries that are not host:port each count as an unreachable server, then the next is tried.
    const std::vector<std::string> bad{"localhost", "127.0.0.1:http", "127.0.0.1:", "127.0.0.1:-5", "127.0.0.1:70000"};
    Client::State().gameUrls = bad;
    log.Clear();
    ProcessGameVerify none;
    ASSERT_TRUE(Run(none.Start()));
    EXPECT_EQ(none.errorcode(), Err::ERROR_NETWORK);
    const auto failed = Only(Lines(), "游戏服务器[");
    EXPECT_EQ(failed.size(), bad.size());
    EXPECT_TRUE(Logged("游戏服务器[localhost:]连接失败"));
    EXPECT_TRUE(Logged("游戏服务器[127.0.0.1:http]连接失败"));

    std::vector<std::string> mixed = bad;
    mixed.push_back(good.Address());
    std::uint64_t seed = 1;
    while (Shuffled(mixed, seed).back() != good.Address()) ++seed;
    base::Random::SetDefault(std::make_shared<base::Random>(seed));
    Client::State().gameUrls = mixed;
    log.Clear();
    ProcessGameVerify step;
    ASSERT_TRUE(Run(step.Start()));
    EXPECT_EQ(step.errorcode(), Err::ERROR_NONE) << "the good entry after every bad one";
    EXPECT_EQ(Only(Lines(), "游戏服务器[").size(), bad.size() + 2) << "a failure line each, then connecting and connected";
}

// An address with colons of its own: split at the last one, the rest is the host.
TEST_F(StepTest, GameVerifyEntryWithSeveralColons) {
    const int probe = ::socket(AF_INET6, SOCK_STREAM, 0);
    if (probe < 0) GTEST_SKIP() << "no IPv6 on this machine";
    ::close(probe);
    ScriptedServer server;
    server.AnswerTokenLogin(0);
    const std::string host = "::ffff:127.0.0.1";
    Client::State().gameUrls = {host + ":" + std::to_string(server.port())};
    ProcessGameVerify step;
    ASSERT_TRUE(Run(step.Start()));
    EXPECT_EQ(step.errorcode(), Err::ERROR_NONE);
    EXPECT_TRUE(Logged("游戏服务器[" + host + ":" + std::to_string(server.port()) + "]连接成功"));
    EXPECT_EQ(server.AcceptedOf(Packet::TOKEN_LOGIN_REQ).size(), 1u);
}

TEST(GameVerifyEntry, SplitsAtTheLastColon) {
    using Split = std::optional<std::pair<std::string, int>>;
    const std::pair<const char*, Split> cases[] = {
        {"127.0.0.1:8000", std::make_pair(std::string("127.0.0.1"), 8000)},
        {"::1:9001", std::make_pair(std::string("::1"), 9001)},
        {"a:b:c:65535", std::make_pair(std::string("a:b:c"), 65535)},
        {"host", std::nullopt},
        {"host:", std::nullopt},
        {"host:12a", std::nullopt},
        {"host:+5", std::nullopt},
        {"host:-1", std::nullopt},
        {"host:0", std::nullopt},
        {"host:65536", std::nullopt},
        {"host:99999999999999999999", std::nullopt},
    };
    for (const auto& [entry, expected] : cases) EXPECT_EQ(ProcessGameVerify::SplitEntry(entry), expected) << entry;
}
