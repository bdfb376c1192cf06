// The game service apart from any socket: a session whose connection was replaced answers
// nothing but a token request until it is resumed; the world's listed sessions end at their
// script call; the world refuses its first token logins when it says so.
#include <gtest/gtest.h>

#include <algorithm>

#include "net/proto/Login.pb.h"
#include "net/proto/PacketId.pb.h"
#include "net/proto/Sync.pb.h"
#include "tools/devserver/WorldServices.h"

namespace {

// Keeps the body serialized, so one list holds replies of any message type and each test parses
// back the type it expects.
struct Sent {
    std::uint16_t id;
    std::string body;
};

// The span points into `s` and copies nothing. A temporary such as SerializeAsString() lives until
// the end of the full expression, so the bytes are valid during the Handle call and no longer.
std::span<const std::uint8_t> Bytes(const std::string& s) { return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()}; }

// One world, what its services sent and logged, and the account "ann" (password "pw").
struct World {
    explicit World(const std::string& json) : state(devserver::ParseWorld(json)) {}

    // A login of "ann" at the login server: the token request for a game server.
    Packet::TokenLoginReq TokenOfAnn() {
        Packet::LoginReq login;
        login.set_account("ann");
        login.set_password("pw");
        // A LoginService made for one call is enough, since accounts and the key live in `state`.
        // Its reply goes through the shared `out`, so it is the newest entry of `sent` when the
        // next lines parse it.
        devserver::LoginService(state, out).Handle(Packet::LOGIN_REQ, Bytes(login.SerializeAsString()));
        Packet::LoginRep rep;
        EXPECT_TRUE(rep.ParseFromString(sent.back().body));
        Packet::TokenLoginReq token;
        *token.mutable_token() = rep.token();
        token.set_isfirst(true);
        return token;
    }
    // The last body sent with this id.
    template <class T>
    T Last(std::uint16_t id) {
        // Searches from the newest entry back, because one test often sends several replies with
        // the same id.
        auto it = std::find_if(sent.rbegin(), sent.rend(), [id](const Sent& s) { return s.id == id; });
        T body;
        if (it == sent.rend()) {
            // ADD_FAILURE marks the test failed without leaving the function, so a default body is
            // returned for the caller to go on with.
            ADD_FAILURE() << "nothing sent with id " << id;
            return body;
        }
        EXPECT_TRUE(body.ParseFromString(it->body));
        return body;
    }

    devserver::WorldState state;
    std::vector<Sent> sent;
    std::vector<std::string> log;
    // Both callbacks hold this World's address, so a World has to stay where it was built for as
    // long as a service uses a copy of `out`.
    devserver::ServiceOutbox out{[this](std::uint16_t id, const google::protobuf::Message& m) { sent.push_back({id, m.SerializeAsString()}); },
                                 [this](const std::string& line) { log.push_back(line); }};
};

}  // namespace

TEST(GameServiceTest, AReplacedConnectionWaitsForAResumption) {
    World w(R"({"server_key": "k", "accounts": {"ann": {"password": "pw", "roles": [{"id": 7, "nickname": "Annie"}]}}})");
    Packet::TokenLoginReq token = w.TokenOfAnn();
    devserver::GameService game(w.state, "game0", false, w.out);
    game.Handle(Packet::TOKEN_LOGIN_REQ, Bytes(token.SerializeAsString()));
    ASSERT_EQ(game.Account(), "ann");

    // Asks for the role list and returns the reply. Checking the id of the newest entry first
    // makes sure that Last does not pick up an answer to an earlier request.
    auto roles = [&] {
        game.Handle(Packet::LISTROLE_REQ, {});
        EXPECT_EQ(w.sent.back().id, Packet::LISTROLE_REP);
        return w.Last<Packet::ListRoleRep>(Packet::LISTROLE_REP);
    };
    EXPECT_EQ(roles().rolelist_size(), 1);
    game.Detach();
    EXPECT_EQ(roles().errcode(), Packet::ListRoleRep::PARAM_ERROR) << "a new connection has not shown a token";
    // `isfirst` belongs to the request and not to the signed token, so the token from the first
    // login keeps its valid signature when the flag changes.
    token.set_isfirst(false);
    game.Handle(Packet::TOKEN_LOGIN_REQ, Bytes(token.SerializeAsString()));
    EXPECT_EQ(roles().rolelist_size(), 1) << "resumed";
    EXPECT_EQ(w.log.back(), "[game0] ListRoleReq: 1 roles of \"ann\"");
}

TEST(GameServiceTest, TheWorldsListedSessionsEndAtTheirScriptCall) {
    // Entries are counted over the world, whichever game server takes them.
    World w(R"({"server_key": "k", "accounts": {"ann": {"password": "pw", "roles": [{"id": 7, "nickname": "Annie"}]}},
                "end_sessions": [7, 1]})");
    // Both services share one WorldState and so one entry counter: game0 takes entry 0 (reason 7),
    // game1 entry 1 (reason 1), and game0's second entry finds the list used up.
    devserver::GameService game0(w.state, "game0", false, w.out), game1(w.state, "game1", false, w.out);
    Packet::ScriptCallNtf call;
    call.set_buff("hi");
    // Runs the whole path from token login through role entry to a script call, and returns the id
    // of the last message sent. It logs in anew each time because a LogoutNtf has ended the
    // session before.
    auto enterAndCall = [&](devserver::GameService& game) {
        game.Handle(Packet::TOKEN_LOGIN_REQ, Bytes(w.TokenOfAnn().SerializeAsString()));
        Packet::EnterRoleReq enter;
        enter.set_roleid(7);
        game.Handle(Packet::ENTERROLE_REQ, Bytes(enter.SerializeAsString()));
        game.Handle(Packet::SCRIPTCALL_NTF, Bytes(call.SerializeAsString()));
        return w.sent.back().id;
    };
    ASSERT_EQ(enterAndCall(game0), Packet::LOGOUT_NTF);
    EXPECT_EQ(static_cast<int>(w.Last<Packet::LogoutNtf>(Packet::LOGOUT_NTF).reason()), 7) << "a reason outside the list goes out as it is";
    EXPECT_EQ(game0.Account(), "") << "the session is over";
    EXPECT_EQ(w.log.back(), "[game0] LogoutNtf 7, session of \"ann\" ends");
    ASSERT_EQ(enterAndCall(game1), Packet::LOGOUT_NTF);
    EXPECT_EQ(w.Last<Packet::LogoutNtf>(Packet::LOGOUT_NTF).reason(), Packet::LogoutNtf::LOGOUT_KICKOUT);
    EXPECT_EQ(enterAndCall(game0), Packet::SCRIPTCALL_NTF) << "past the list, calls are echoed";
    EXPECT_EQ(game0.Account(), "ann");
}

TEST(GameServiceTest, TheWorldRefusesItsFirstTokenLogins) {
    World w(R"({"server_key": "k", "accounts": {"ann": {"password": "pw"}}, "refuse_tokens": 1})");
    devserver::GameService game(w.state, "game0", false, w.out);
    const Packet::TokenLoginReq token = w.TokenOfAnn();
    // The same token is sent twice. With "refuse_tokens" at 1 the first try fails although the
    // token is valid, and the second succeeds, so a refusal does not use the token up.
    for (auto expected : {Packet::TokenLoginRep::VERIFY_ERROR, Packet::TokenLoginRep::SUCCESS}) {
        game.Handle(Packet::TOKEN_LOGIN_REQ, Bytes(token.SerializeAsString()));
        EXPECT_EQ(w.Last<Packet::TokenLoginRep>(Packet::TOKEN_LOGIN_REP).errcode(), expected);
    }
    EXPECT_EQ(game.Account(), "ann");
}
