// The game service apart from any socket: a session whose connection was replaced answers
// nothing but a token request until it is resumed; the world's listed sessions end at their
// script call.
#include <gtest/gtest.h>

#include <algorithm>

#include "net/proto/Login.pb.h"
#include "net/proto/PacketId.pb.h"
#include "net/proto/Sync.pb.h"
#include "tools/devserver/WorldServices.h"

namespace {

struct Sent {
    std::uint16_t id;
    std::string body;
};

std::span<const std::uint8_t> Bytes(const std::string& s) { return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()}; }

}  // namespace

TEST(GameServiceTest, AReplacedConnectionWaitsForAResumption) {
    devserver::WorldState world(devserver::ParseWorld(
        R"({"server_key": "k", "accounts": {"ann": {"password": "pw", "roles": [{"id": 7, "nickname": "Annie"}]}}})"));
    std::vector<Sent> sent;
    std::vector<std::string> log;
    devserver::ServiceOutbox out{[&](std::uint16_t id, const google::protobuf::Message& m) { sent.push_back({id, m.SerializeAsString()}); },
                                 [&](const std::string& line) { log.push_back(line); }};
    Packet::LoginReq login;
    login.set_account("ann");
    login.set_password("pw");
    devserver::LoginService(world, out).Handle(Packet::LOGIN_REQ, Bytes(login.SerializeAsString()));
    Packet::LoginRep rep;
    ASSERT_TRUE(rep.ParseFromString(sent.back().body));
    devserver::GameService game(world, "game0", false, out);
    Packet::TokenLoginReq token;
    *token.mutable_token() = rep.token();
    token.set_isfirst(true);
    game.Handle(Packet::TOKEN_LOGIN_REQ, Bytes(token.SerializeAsString()));
    ASSERT_EQ(game.Account(), "ann");

    auto roles = [&] {
        game.Handle(Packet::LISTROLE_REQ, {});
        Packet::ListRoleRep list;
        EXPECT_EQ(sent.back().id, Packet::LISTROLE_REP);
        EXPECT_TRUE(list.ParseFromString(sent.back().body));
        return list;
    };
    EXPECT_EQ(roles().rolelist_size(), 1);
    game.Detach();
    EXPECT_EQ(roles().errcode(), Packet::ListRoleRep::PARAM_ERROR) << "a new connection has not shown a token";
    token.set_isfirst(false);
    game.Handle(Packet::TOKEN_LOGIN_REQ, Bytes(token.SerializeAsString()));
    EXPECT_EQ(roles().rolelist_size(), 1) << "resumed";
    EXPECT_EQ(log.back(), "[game0] ListRoleReq: 1 roles of \"ann\"");
}

TEST(GameServiceTest, TheWorldsListedSessionsEndAtTheirScriptCall) {
    // Entries are counted over the world, whichever game server takes them.
    devserver::WorldState world(devserver::ParseWorld(
        R"({"server_key": "k", "accounts": {"ann": {"password": "pw", "roles": [{"id": 7, "nickname": "Annie"}]}},
            "end_sessions": [7, 1]})"));
    std::vector<Sent> sent;
    std::vector<std::string> log;
    devserver::ServiceOutbox out{[&](std::uint16_t id, const google::protobuf::Message& m) { sent.push_back({id, m.SerializeAsString()}); },
                                 [&](const std::string& line) { log.push_back(line); }};
    devserver::GameService game0(world, "game0", false, out), game1(world, "game1", false, out);
    Packet::ScriptCallNtf call;
    call.set_buff("hi");
    auto enterAndCall = [&](devserver::GameService& game) {
        Packet::LoginReq login;
        login.set_account("ann");
        login.set_password("pw");
        devserver::LoginService(world, out).Handle(Packet::LOGIN_REQ, Bytes(login.SerializeAsString()));
        Packet::LoginRep rep;
        EXPECT_TRUE(rep.ParseFromString(sent.back().body));
        Packet::TokenLoginReq token;
        *token.mutable_token() = rep.token();
        token.set_isfirst(true);
        game.Handle(Packet::TOKEN_LOGIN_REQ, Bytes(token.SerializeAsString()));
        Packet::EnterRoleReq enter;
        enter.set_roleid(7);
        game.Handle(Packet::ENTERROLE_REQ, Bytes(enter.SerializeAsString()));
        game.Handle(Packet::SCRIPTCALL_NTF, Bytes(call.SerializeAsString()));
        return sent.back();
    };
    Packet::LogoutNtf ntf;
    Sent last = enterAndCall(game0);
    ASSERT_EQ(last.id, Packet::LOGOUT_NTF);
    ASSERT_TRUE(ntf.ParseFromString(last.body));
    EXPECT_EQ(static_cast<int>(ntf.reason()), 7) << "a reason outside the list goes out as it is";
    EXPECT_EQ(game0.Account(), "") << "the session is over";
    EXPECT_EQ(log.back(), "[game0] LogoutNtf 7, session of \"ann\" ends");
    last = enterAndCall(game1);
    ASSERT_EQ(last.id, Packet::LOGOUT_NTF);
    ASSERT_TRUE(ntf.ParseFromString(last.body));
    EXPECT_EQ(ntf.reason(), Packet::LogoutNtf::LOGOUT_KICKOUT);
    last = enterAndCall(game0);
    EXPECT_EQ(last.id, Packet::SCRIPTCALL_NTF) << "past the list, calls are echoed";
    EXPECT_EQ(game0.Account(), "ann");
}

TEST(GameServiceTest, TheWorldRefusesItsFirstTokenLogins) {
    devserver::WorldState world(devserver::ParseWorld(
        R"({"server_key": "k", "accounts": {"ann": {"password": "pw"}}, "refuse_tokens": 1})"));
    std::vector<Sent> sent;
    std::vector<std::string> log;
    devserver::ServiceOutbox out{[&](std::uint16_t id, const google::protobuf::Message& m) { sent.push_back({id, m.SerializeAsString()}); },
                                 [&](const std::string& line) { log.push_back(line); }};
    Packet::LoginReq login;
    login.set_account("ann");
    login.set_password("pw");
    devserver::LoginService(world, out).Handle(Packet::LOGIN_REQ, Bytes(login.SerializeAsString()));
    Packet::LoginRep rep;
    ASSERT_TRUE(rep.ParseFromString(sent.back().body));
    devserver::GameService game(world, "game0", false, out);
    Packet::TokenLoginReq token;
    *token.mutable_token() = rep.token();
    token.set_isfirst(true);
    for (auto expected : {Packet::TokenLoginRep::VERIFY_ERROR, Packet::TokenLoginRep::SUCCESS}) {
        game.Handle(Packet::TOKEN_LOGIN_REQ, Bytes(token.SerializeAsString()));
        auto it = std::find_if(sent.rbegin(), sent.rend(), [](const Sent& s) { return s.id == Packet::TOKEN_LOGIN_REP; });
        ASSERT_NE(it, sent.rend());
        Packet::TokenLoginRep answer;
        ASSERT_TRUE(answer.ParseFromString(it->body));
        EXPECT_EQ(answer.errcode(), expected);
    }
    EXPECT_EQ(game.Account(), "ann");
}
