// The development server of one world through the client's own transport: logins refused and
// granted with signed tokens, tokens checked by the game servers, the queue, roles and entry,
// script calls, a session resumed after its socket was dropped, the control endpoint, and the
// file server. No log line holds a password, an SDK session or a signature.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <mutex>

#include <nlohmann/json.hpp>

#include "base/Crypto.h"
#include "base/Files.h"
#include "base/testing/TestSupport.h"
#include "engine/core/LogCapture.h"
#include "engine/core/testing/TestSupport.h"
#include "net/Net.h"
#include "net/NetUtil.h"
#include "net/PacketHandler.h"
#include "net/TcpClient.h"
#include "net/proto/Login.pb.h"
#include "net/proto/PacketId.pb.h"
#include "net/proto/Sync.pb.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/testing/FrameSession.h"

using devserver::DevServer;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// The world shared by most tests, and later checks rest on its numbers: a "queue" of 2 takes two
// queue requests to empty, the lifetime of 600 is in seconds, "after_ms" 500 is reached by moving
// the clock, and "ask" has two replies while other calls are echoed.
constexpr const char* kWorld = R"({
  "server_key": "dev-server-key",
  "token_lifetime": 600,
  "accounts": {"ann": {"password": "ann-secret-pw", "roles": [{"id": 7, "nickname": "Annie", "role": 2}]}},
  "sdk_users": [{"id": "u1", "session": "sdk-session-xyz", "name": "Player One"}],
  "queue": 2,
  "autograph": "hello",
  "values": {"1": 100, "2": 5},
  "vars": [{"id": 3, "index": 7, "value": 9}],
  "guild": {"id": 70, "name": "Owls", "joinlimit": 10, "values": {"5": 1}},
  "timed_values": [{"after_ms": 500, "key": 1, "value": 150, "source": 4}],
  "scripts": {"echo": true, "replies": {"ask": ["one", "two"]}}
})";

// Every body the client receives, in order.
struct Inbox {
    // Records each body under its handler's id. The span does not own its bytes, so they are
    // copied into a string that can still be parsed long after OnMessage has returned.
    struct Handler : WrenGame::Network::PacketHandler {
        Handler(Inbox& inbox, std::uint16_t id) : PacketHandler(id), inbox(inbox) {}
        void OnMessage(std::span<const std::uint8_t> body) override { inbox.got.push_back({id(), std::string(body.begin(), body.end())}); }
        Inbox& inbox;
    };
    // One handler for each id from 0 to 22 and from 101 to 107; an id outside these ranges has no
    // handler here and would never show up in `got`. The handlers hold a reference to this Inbox,
    // so it must stay at the address where it was built.
    Inbox() {
        for (int id = 0; id <= 22; ++id) handlers.push_back(std::make_unique<Handler>(*this, static_cast<std::uint16_t>(id)));
        for (int id = 101; id <= 107; ++id) handlers.push_back(std::make_unique<Handler>(*this, static_cast<std::uint16_t>(id)));
    }
    // Ids in order of arrival, for tests that compare a whole sequence rather than look for one
    // message.
    std::vector<std::uint16_t> Ids() const {
        std::vector<std::uint16_t> out;
        for (const auto& [id, body] : got) out.push_back(id);
        return out;
    }
    template <class T>
    T Last(std::uint16_t id) const {
        // Searches from the back, so the newest body of the id wins. If there is none the test is
        // marked failed and a default message is returned: gtest's ASSERT macros need a void
        // function, so the caller carries on with empty fields.
        T message;
        for (auto it = got.rbegin(); it != got.rend(); ++it) {
            if (it->first == id) {
                EXPECT_TRUE(message.ParseFromString(it->second));
                return message;
            }
        }
        ADD_FAILURE() << "no message " << id;
        return message;
    }
    std::size_t Count(std::uint16_t id) const {
        std::size_t n = 0;
        // Parsed as n += (i == id), so a match adds 1 and anything else adds 0.
        for (const auto& [i, body] : got) n += i == id;
        return n;
    }
    // Grows until a test clears it. Clearing also restarts what Count and Await see, so a reply
    // that was received before the clear can no longer satisfy a later wait.
    std::vector<std::pair<std::uint16_t, std::string>> got;
    std::vector<std::unique_ptr<Handler>> handlers;
};

// One DevServer and the client's Net in the same process. Start builds the server, the helpers
// send a request and wait for its answer in `inbox`, and `lines` gathers what the server's threads
// log.
struct DevServerTest : engine::EngineTest, devserver::FrameSession {
    // The client closes first, then the server stops. The thread count is taken only after that,
    // so a client thread that outlives Close fails the test that left it behind, not a later one.
    void TearDown() override {
        net->Close();
        server.reset();
        EXPECT_EQ(WrenGame::Network::TcpClient::LiveThreads(), 0);
        engine::EngineTest::TearDown();
    }
    // Writes the root and the world file before the server is constructed, because the constructor
    // reads them. Port 0 lets the system choose, so tests must take the real numbers from
    // server->ports(); {0, 0} gives two game servers.
    void Start(const std::string& world = kWorld, std::vector<int> gamePorts = {0}) {
        base::CreateDirectories(temp.path() / "root");
        base::WriteAllText(temp.path() / "world.json", world);
        devserver::DevServerOptions o;
        o.root = temp.path() / "root";
        o.world = temp.path() / "world.json";
        o.gamePorts = std::move(gamePorts);
        o.signatures = temp.path() / "signatures.txt";
        // Runs on the servers' threads while the test thread may be in Log(), hence the lock. It
        // captures `this`, so the fixture has to outlive the server.
        server = std::make_unique<DevServer>(o, [this](const std::string& line) {
            std::lock_guard lock(mutex);
            lines += line + "\n";
        });
    }
    // Returns a copy made under the lock, so a test can search it while the servers go on logging.
    std::string Log() {
        std::lock_guard lock(mutex);
        return lines;
    }
    // A failed ASSERT here returns from Open only; the calling test is marked failed but still
    // runs its next line.
    void Open(int port) {
        ASSERT_TRUE(RunRoutine(net->Open("127.0.0.1", port)));
        ASSERT_TRUE(net->Connected());
    }
    // Waits for `count` bodies of the id in all.
    // The clock holds while the answer comes, so no timed change of the server falls due meanwhile.
    bool Await(std::uint16_t id, std::size_t count = 1) {
        // Counts what is already in the inbox too, so it can succeed at once. To wait for a new
        // answer, pass the old count plus one, as Login and TokenLogin do.
        return WaitUntil([&] { return inbox.Count(id) >= count; });
    }
    Packet::LoginRep Login(const std::string& account, const std::string& password,
                           Packet::LoginReq::Mode mode = Packet::LoginReq::MODE_LOGIN_ONLY) {
        Packet::LoginReq req;
        req.set_zone(3);
        req.set_account(account);
        req.set_password(password);
        req.set_mode(mode);
        // Counted before sending, so that an older reply is not taken for this one: with two
        // replies already in, the wait is for the third.
        const std::size_t before = inbox.Count(Packet::LOGIN_REP);
        net->Send(Packet::LOGIN_REQ, req, false);
        EXPECT_TRUE(Await(Packet::LOGIN_REP, before + 1));
        return inbox.Last<Packet::LoginRep>(Packet::LOGIN_REP);
    }
    // Fetches a token over the login server and closes that connection again, since the one Net is
    // needed next for a game server. The token stays usable after the close.
    Packet::Token LoggedIn(const std::string& account = "ann", const std::string& password = "ann-secret-pw") {
        Open(server->ports().login);
        const Packet::LoginRep rep = Login(account, password);
        EXPECT_EQ(rep.errcode(), Packet::LoginRep::SUCCESS);
        net->Close();
        return rep.token();
    }
    // With isfirst false this asks to resume a session instead of starting one. The result is an
    // int so that it compares directly with the codes kept in the tests' tables.
    int TokenLogin(const Packet::Token& token, bool isfirst = true) {
        Packet::TokenLoginReq req;
        *req.mutable_token() = token;
        req.set_isfirst(isfirst);
        const std::size_t before = inbox.Count(Packet::TOKEN_LOGIN_REP);
        // Switched on for this one packet of a resumption and off right after the send; left on,
        // it would also affect the numbering of the requests that follow.
        net->SetUseReverifyingSeq(!isfirst);
        net->Send(Packet::TOKEN_LOGIN_REQ, req, false);
        net->SetUseReverifyingSeq(false);
        EXPECT_TRUE(Await(Packet::TOKEN_LOGIN_REP, before + 1));
        return inbox.Last<Packet::TokenLoginRep>(Packet::TOKEN_LOGIN_REP).errcode();
    }
    // In the game on the first game server, past the queue.
    void Entered(std::uint64_t role = 7) {
        // Role 7 is the one "ann" has in kWorld, so a different world needs a matching role id.
        const Packet::Token token = LoggedIn();
        Open(server->ports().game[0]);
        ASSERT_EQ(TokenLogin(token), Packet::TokenLoginRep::SUCCESS);
        // The queue starts at 2 and each request takes one off, 2 to 1 to 0; GAMEREADY_NTF comes
        // at 0.
        for (int i = 0; i < 2; ++i) net->Send(Packet::QUEUEINFO_REQ, Packet::QueueInfoReq(), true);
        ASSERT_TRUE(Await(Packet::GAMEREADY_NTF));
        Packet::EnterRoleReq enter;
        enter.set_roleid(role);
        net->Send(Packet::ENTERROLE_REQ, enter, true);
        // GUILD_VARS_SYNC is the last sync before ENTERROLE_REP, so the answer itself may still be
        // on its way when this returns. A test that needs it has to await it.
        ASSERT_TRUE(Await(Packet::GUILD_VARS_SYNC));
    }
    // Gives the status as text, or "none" when no response came, so a dead endpoint shows as a
    // plain mismatch instead of a null result being dereferenced.
    std::string Control(const std::string& path) {
        httplib::Client c("127.0.0.1", server->ports().control);
        auto res = c.Post(path);
        return res ? std::to_string(res->status) : "none";
    }
    void ScriptCall(const std::string& buff) {
        Packet::ScriptCallNtf call;
        call.set_buff(buff);
        // Sent with true, so the call stays in Net's KeepQueue until the server acknowledges it.
        // The resumption test depends on that to get a call across a lost link.
        net->Send(Packet::SCRIPTCALL_NTF, call, true);
    }
    // The scripts' calls the client has received, in order.
    std::vector<std::string> Calls() const {
        std::vector<std::string> out;
        for (const auto& [id, body] : inbox.got) {
            Packet::ScriptCallNtf call;
            // The id is tested first, so bodies of other messages are never parsed as script
            // calls.
            if (id == Packet::SCRIPTCALL_NTF && call.ParseFromString(body)) out.push_back(call.buff());
        }
        return out;
    }

    // Holds the root, the world file and the signatures file side by side; whatever lies directly
    // in it is outside the served root.
    base::testing::TempDir temp;
    engine::LogCapture capture;
    Inbox inbox;
    // The process-wide instance, shared by all tests, which is why TearDown has to close it.
    Net* net = Net::Instance();
    std::mutex mutex;
    std::string lines;
    // Declared last and so destroyed first: its threads write to `lines` under `mutex`, and both
    // must still exist until they have stopped.
    std::unique_ptr<DevServer> server;
};

}  // namespace

TEST_F(DevServerTest, LoginsAreCheckedAgainstTheWorldAndGrantedASignedToken) {
    Start();
    Open(server->ports().login);
    // The order of the rows matters. "bob" is refused until the row that registers him and
    // accepted after it, and registering with a wrong password does not take over the existing
    // "ann". The account "undefined" carries an SDK login as JSON in the password, while an "sdk:"
    // name given directly is a PARAM_ERROR. "ann" comes last so that her reply is the one read
    // below.
    struct Case {
        std::string account, password;
        Packet::LoginReq::Mode mode;
        Packet::LoginRep::ErrorCode code;
    } cases[] = {
        {"ann", "wrong", Packet::LoginReq::MODE_LOGIN_ONLY, Packet::LoginRep::PASSWORD_ERROR},
        {"ann", "wrong", Packet::LoginReq::MODE_LOGIN_REGISTER, Packet::LoginRep::PASSWORD_ERROR},
        {"bob", "bob-pw", Packet::LoginReq::MODE_LOGIN_ONLY, Packet::LoginRep::PASSWORD_ERROR},
        {"", "x", Packet::LoginReq::MODE_LOGIN_REGISTER, Packet::LoginRep::PARAM_ERROR},
        {"bob", "bob-pw", Packet::LoginReq::MODE_LOGIN_REGISTER, Packet::LoginRep::SUCCESS},  // registered
        {"bob", "bob-pw", Packet::LoginReq::MODE_LOGIN_ONLY, Packet::LoginRep::SUCCESS},
        {"sdk:u1", "", Packet::LoginReq::MODE_LOGIN_REGISTER, Packet::LoginRep::PARAM_ERROR},
        {"undefined", R"({"id":"u1","token":"wrong-session","data":"orbit"})", Packet::LoginReq::MODE_LOGIN_REGISTER,
         Packet::LoginRep::PASSWORD_ERROR},
        {"undefined", "not json", Packet::LoginReq::MODE_LOGIN_REGISTER, Packet::LoginRep::PASSWORD_ERROR},
        {"undefined", R"({"id":"u1","token":"sdk-session-xyz","data":"orbit","version":"1.0.0"})",
         Packet::LoginReq::MODE_LOGIN_REGISTER, Packet::LoginRep::SUCCESS},
        {"ann", "ann-secret-pw", Packet::LoginReq::MODE_LOGIN_ONLY, Packet::LoginRep::SUCCESS},
    };
    // All rows share one connection, so this also shows that a refused login does not end it.
    for (const Case& c : cases) {
        const Packet::LoginRep rep = Login(c.account, c.password, c.mode);
        EXPECT_EQ(rep.errcode(), c.code) << c.account << " / " << c.password;
        EXPECT_EQ(rep.has_token(), c.code == Packet::LoginRep::SUCCESS) << c.account;
    }
    const Packet::LoginRep rep = inbox.Last<Packet::LoginRep>(Packet::LOGIN_REP);
    const Packet::Token& token = rep.token();
    EXPECT_EQ(token.accname(), "ann");
    EXPECT_EQ(token.accid(), 10001u);
    EXPECT_EQ(token.zone(), 3);
    // Whole seconds: a tick count of 5400 ms gives 5 + 600 = 605. The exact comparison works
    // because the clock stands still while the reply is awaited.
    EXPECT_EQ(token.expirytime(), NetUtil::GetTickCount() / 1000 + 600);
    // The signed text: account id, zone, a 0, expiry and name, split by newlines with none after
    // the name. The order and the separators are part of the signature, so a change to either on
    // one side makes every token fail.
    const std::string fields = "10001\n3\n0\n" + std::to_string(token.expirytime()) + "\nann";
    // The key is the world's "server_key"; the 20 bytes of HMAC-SHA1 become 40 hex digits.
    EXPECT_EQ(token.signature(), base::ToHex(base::HmacSha1(base::AsBytes("dev-server-key"), base::AsBytes(fields))));

    // The SDK login: its user's id and name come back for the SDK front end.
    Packet::LoginRep sdk;
    // Last would return the reply to "ann", so the SDK reply is found by its account name, which
    // is "sdk:" plus the user's id. With no match `sdk` stays empty and the checks below fail.
    for (const auto& [id, body] : inbox.got) {
        Packet::LoginRep r;
        if (r.ParseFromString(body) && r.token().accname() == "sdk:u1") sdk = r;
    }
    EXPECT_EQ(sdk.userid(), "u1");
    EXPECT_EQ(sdk.username(), "Player One");

    const std::string signatures = base::ReadAllText(temp.path() / "signatures.txt");
    EXPECT_THAT(signatures, HasSubstr(token.signature() + "\n"));
    EXPECT_THAT(signatures, HasSubstr(sdk.token().signature()));
    const std::string log = Log();
    EXPECT_THAT(log, HasSubstr("[login] LoginReq account \"bob\" mode 1: SUCCESS, account id 10002 (registered)"));
    EXPECT_THAT(log, HasSubstr("[login] LoginReq account \"ann\" mode 0: PASSWORD_ERROR (wrong password)"));
    // The refused session is in the list as well: what a client sends as a secret must stay out of
    // the log even when it is wrong.
    for (const std::string& secret : {std::string("ann-secret-pw"), std::string("bob-pw"), std::string("sdk-session-xyz"),
                                      std::string("wrong-session"), token.signature(), sdk.token().signature()}) {
        EXPECT_THAT(log, Not(HasSubstr(secret)));
    }
}

TEST_F(DevServerTest, GameServersVerifyEveryTokenAndOneMayBeOverloaded) {
    std::string overloaded = kWorld;
    // The last '}' closes the whole object, so the text lands there as one more member; its
    // leading comma separates it from "scripts".
    overloaded.insert(overloaded.rfind('}'), R"(, "overloaded": [0])");
    Start(overloaded, {0, 0});
    const Packet::Token token = LoggedIn();
    struct Case {
        const char* name;
        // Changes the token after it was signed. The two rows that leave it alone show that the
        // same valid token gets LOAD_ERROR from server 0 and SUCCESS from server 1.
        std::function<void(Packet::Token&)> spoil;
        int game;
        int code;
    } cases[] = {
        {"another account's name", [](Packet::Token& t) { t.set_accname("bob"); }, 1, Packet::TokenLoginRep::VERIFY_ERROR},
        {"a later expiry", [](Packet::Token& t) { t.set_expirytime(t.expirytime() + 1); }, 1, Packet::TokenLoginRep::VERIFY_ERROR},
        {"no signature", [](Packet::Token& t) { t.clear_signature(); }, 1, Packet::TokenLoginRep::VERIFY_ERROR},
        {"as issued, overloaded", [](Packet::Token&) {}, 0, Packet::TokenLoginRep::LOAD_ERROR},
        {"as issued", [](Packet::Token&) {}, 1, Packet::TokenLoginRep::SUCCESS},
    };
    for (const Case& c : cases) {
        Open(server->ports().game[c.game]);
        // A copy, so one row's change does not reach the next row or the expiry check further
        // down.
        Packet::Token t = token;
        c.spoil(t);
        EXPECT_EQ(TokenLogin(t), c.code) << c.name;
    }
    Packet::TokenLoginReq none;
    net->Send(Packet::TOKEN_LOGIN_REQ, none, false);
    // Five replies from the rows plus this one. The request has no token at all, which is a
    // PARAM_ERROR and not a failed verification.
    ASSERT_TRUE(Await(Packet::TOKEN_LOGIN_REP, 6));
    EXPECT_EQ(inbox.Last<Packet::TokenLoginRep>(Packet::TOKEN_LOGIN_REP).errcode(), Packet::TokenLoginRep::PARAM_ERROR);

    // Expired: the same token once its lifetime has passed.
    clock->Advance(base::TimeSpan::FromSeconds(601));
    Open(server->ports().game[1]);
    // The lifetime is 600 s and the clock has moved 601 s, so the token is past its expiry though
    // its signature still matches. The client sees the same VERIFY_ERROR as for a bad signature;
    // only the log tells the two apart.
    EXPECT_EQ(TokenLogin(token), Packet::TokenLoginRep::VERIFY_ERROR);
    const std::string log = Log();
    EXPECT_THAT(log, HasSubstr("[game1] TokenLoginReq refused (bad signature): VERIFY_ERROR"));
    EXPECT_THAT(log, HasSubstr("[game1] TokenLoginReq refused (expired): VERIFY_ERROR"));
    EXPECT_THAT(log, HasSubstr("[game0] TokenLoginReq of \"ann\" (overloaded): LOAD_ERROR"));
    EXPECT_THAT(log, Not(HasSubstr(token.signature())));
}

TEST_F(DevServerTest, QueueRolesEntryScriptsAndTimedValues) {
    Start();
    const Packet::Token token = LoggedIn();
    Open(server->ports().game[0]);
    // A role request before the token login is refused with an answer.
    net->Send(Packet::LISTROLE_REQ, Packet::ListRoleReq(), true);
    ASSERT_TRUE(Await(Packet::LISTROLE_REP));
    EXPECT_EQ(inbox.Last<Packet::ListRoleRep>(Packet::LISTROLE_REP).errcode(), Packet::ListRoleRep::PARAM_ERROR);
    // Drops the refusal, so that the next check sees just the messages of the token login and the
    // later wait for LISTROLE_REP cannot be met by this old reply.
    inbox.got.clear();

    ASSERT_EQ(TokenLogin(token), Packet::TokenLoginRep::SUCCESS);
    ASSERT_TRUE(Await(Packet::QUEUEINFO_SYNC));
    EXPECT_EQ(inbox.Ids(), (std::vector<std::uint16_t>{Packet::TOKEN_LOGIN_REP, Packet::SERVERTIME_SYNC, Packet::QUEUEINFO_SYNC}));
    const std::int64_t serverTime = inbox.Last<Packet::ServerTimeSync>(Packet::SERVERTIME_SYNC).time();
    EXPECT_LE(serverTime, static_cast<std::int64_t>(NetUtil::UtcMilliseconds()));
    // Allows the server's stamp to be up to 5 seconds old, but the check above does not let it lie
    // in the future.
    EXPECT_GT(serverTime, static_cast<std::int64_t>(NetUtil::UtcMilliseconds()) - 5000) << "the server's clock";
    EXPECT_EQ(inbox.Last<Packet::QueueInfoSync>(Packet::QUEUEINFO_SYNC).waitnum(), 2);
    net->Send(Packet::QUEUEINFO_REQ, Packet::QueueInfoReq(), true);
    ASSERT_TRUE(Await(Packet::QUEUEINFO_SYNC, 2));
    EXPECT_EQ(inbox.Last<Packet::QueueInfoSync>(Packet::QUEUEINFO_SYNC).waitnum(), 1);
    // One place is still left in the queue, so the ready message must not have come yet.
    EXPECT_EQ(inbox.Count(Packet::GAMEREADY_NTF), 0u);
    net->Send(Packet::QUEUEINFO_REQ, Packet::QueueInfoReq(), true);
    ASSERT_TRUE(Await(Packet::GAMEREADY_NTF));
    EXPECT_EQ(inbox.Last<Packet::QueueInfoSync>(Packet::QUEUEINFO_SYNC).waitnum(), 0);
    EXPECT_TRUE(WaitUntil([&] { return net->KeepQueue().empty(); }, 10)) << "every kept request acknowledged";

    // Roles of the account: list, create, remove.
    net->Send(Packet::LISTROLE_REQ, Packet::ListRoleReq(), true);
    ASSERT_TRUE(Await(Packet::LISTROLE_REP));
    auto list = inbox.Last<Packet::ListRoleRep>(Packet::LISTROLE_REP);
    ASSERT_EQ(list.rolelist_size(), 1);
    EXPECT_EQ(list.rolelist(0).nickname(), "Annie");
    // All three are sent before any reply is read. Replies come in the order of the requests, so
    // created[0] to created[2] belong to the first "Neo", the second one and the empty name.
    for (const char* nickname : {"Neo", "Neo", ""}) {
        Packet::CreateRoleReq create;
        create.set_nickname(nickname);
        create.set_role(3);
        net->Send(Packet::CREATEROLE_REQ, create, true);
    }
    ASSERT_TRUE(Await(Packet::CREATEROLE_REP, 3));
    std::vector<Packet::CreateRoleRep> created;
    for (const auto& [id, body] : inbox.got) {
        if (id == Packet::CREATEROLE_REP) created.emplace_back().ParseFromString(body);
    }
    EXPECT_EQ(created[0].errcode(), Packet::CreateRoleRep::SUCCESS);
    const std::uint64_t neo = created[0].roleid();
    EXPECT_NE(neo, 7u) << "a fresh id";
    EXPECT_EQ(created[1].errcode(), Packet::CreateRoleRep::PARAM_ERROR) << "the nickname is taken";
    EXPECT_EQ(created[2].errcode(), Packet::CreateRoleRep::PARAM_ERROR) << "no nickname";
    // The second round removes a role that is already gone and must be refused rather than succeed
    // again.
    for (int i = 0; i < 2; ++i) {
        Packet::RemoveRoleReq remove;
        remove.set_roleid(neo);
        net->Send(Packet::REMOVEROLE_REQ, remove, true);
        ASSERT_TRUE(Await(Packet::REMOVEROLE_REP, i + 1));
        EXPECT_EQ(inbox.Last<Packet::RemoveRoleRep>(Packet::REMOVEROLE_REP).errcode(),
                  i == 0 ? Packet::RemoveRoleRep::SUCCESS : Packet::RemoveRoleRep::PARAM_ERROR);
    }

    // Entry: base info, values, vars and the guild come before the answer, which hands over to
    // the game's scripts.
    Packet::EnterRoleReq enter;
    // The account has no role 99, so entry is refused. Clearing the inbox afterwards lets the next
    // check compare the complete entry sequence.
    enter.set_roleid(99);
    net->Send(Packet::ENTERROLE_REQ, enter, true);
    ASSERT_TRUE(Await(Packet::ENTERROLE_REP));
    EXPECT_EQ(inbox.Last<Packet::EnterRoleRep>(Packet::ENTERROLE_REP).errcode(), Packet::EnterRoleRep::PARAM_ERROR);
    inbox.got.clear();
    enter.set_roleid(7);
    net->Send(Packet::ENTERROLE_REQ, enter, true);
    ASSERT_TRUE(Await(Packet::ENTERROLE_REP));
    EXPECT_EQ(inbox.Ids(), (std::vector<std::uint16_t>{Packet::PLAYER_BASEINFO_SYNC, Packet::PLAYER_VALUES_SYNC,
                                                       Packet::PLAYER_VARS_SYNC, Packet::GUILD_BASEINFO_SYNC,
                                                       Packet::GUILD_VALUES_SYNC, Packet::GUILD_VARS_SYNC,
                                                       Packet::ENTERROLE_REP}));
    const auto base = inbox.Last<Packet::PlayerBaseInfoSync>(Packet::PLAYER_BASEINFO_SYNC);
    EXPECT_EQ(base.id(), 7u);
    EXPECT_EQ(base.nickname(), "Annie");
    EXPECT_EQ(base.autograph(), "hello");
    EXPECT_EQ(inbox.Last<Packet::PlayerValuesSync>(Packet::PLAYER_VALUES_SYNC).values_size(), 2);
    // The key packs the id into the high 32 bits and the index into the low ones: 3 * 4294967296 +
    // 7 = 12884901895.
    EXPECT_EQ(inbox.Last<Packet::PlayerVarsSync>(Packet::PLAYER_VARS_SYNC).vars(0).key(), 12884901895u);
    EXPECT_EQ(inbox.Last<Packet::GuildBaseInfoSync>(Packet::GUILD_BASEINFO_SYNC).name(), "Owls");

    // Script calls: a canned answer, else the echo.
    ScriptCall("ask");
    ScriptCall("ping me");
    // "ask" brings its two canned replies and is not echoed itself, and "ping me" comes back as it
    // was sent: 2 + 1 = 3.
    ASSERT_TRUE(WaitUntil([&] { return Calls().size() == 3; }));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"one", "two", "ping me"}));

    // The timed change arrives once its time has come, with its source.
    EXPECT_EQ(inbox.Count(Packet::PLAYER_VALUES_SYNC), 1u);
    clock->Advance(base::TimeSpan::FromMilliseconds(500));
    ASSERT_TRUE(Await(Packet::PLAYER_VALUES_SYNC, 2));
    const auto timed = inbox.Last<Packet::PlayerValuesSync>(Packet::PLAYER_VALUES_SYNC);
    EXPECT_EQ(timed.values(0).value(), 150);
    EXPECT_EQ(timed.source(), 4);

    net->Send(Packet::CLIENT_PING, Packet::ClientPing(), false);
    ASSERT_TRUE(Await(Packet::CLIENT_PING));
}

TEST_F(DevServerTest, ASessionResumesAfterItsSocketIsDropped) {
    Start();
    const Packet::Token token = LoggedIn();
    Open(server->ports().game[0]);
    ASSERT_EQ(TokenLogin(token), Packet::TokenLoginRep::SUCCESS);
    for (int i = 0; i < 2; ++i) net->Send(Packet::QUEUEINFO_REQ, Packet::QueueInfoReq(), true);
    ASSERT_TRUE(Await(Packet::GAMEREADY_NTF));
    // Taken while the link is up and the queue is done, as the number to which the resumed session
    // must return.
    const std::uint16_t accepted = net->SendSeq();
    ASSERT_EQ(Control("/drop/game0"), "200");
    // The client has to notice the loss before the next call, otherwise that call would not be one
    // sent while the link is down.
    ASSERT_TRUE(WaitUntil([&] { return !net->Connected(); }, 10));
    // Sent while the link is down: kept, and resent once the session is resumed.
    ScriptCall("while away");
    net->ResetSeqAndWaitRestore();
    ASSERT_TRUE(RunRoutine(net->Connect()));
    ASSERT_TRUE(net->Connected());
    Packet::Token forged = token;
    // Only the account id changes, from 10001 to 10002, so the old signature no longer fits.
    forged.set_accid(10002);
    ASSERT_EQ(TokenLogin(forged, false), Packet::TokenLoginRep::VERIFY_ERROR) << "a resumption's token is checked too";
    net->ResetSeqAndWaitRestore();
    ASSERT_EQ(TokenLogin(token, false), Packet::TokenLoginRep::SUCCESS);
    // The call made while away comes after this number, which is why it stays in KeepQueue until
    // RetransCmd sends it again.
    EXPECT_EQ(net->SendSeq(), accepted) << "acknowledged from the last client sequence accepted before the loss";
    ASSERT_EQ(net->KeepQueue().size(), 1u) << "the call sent while away is not acknowledged";
    net->RetransCmd();
    ASSERT_TRUE(WaitUntil([&] { return Calls().size() == 1; }, 10));
    EXPECT_EQ(Calls()[0], "while away");
    EXPECT_THAT(Log(), HasSubstr("[game0] TokenLoginReq of \"ann\", session resumed: SUCCESS"));

    // A number already accepted is dropped, not answered.
    net->SetUseReverifyingSeq(true);
    net->Send(Packet::LISTROLE_REQ, Packet::ListRoleReq(), false);
    net->SetUseReverifyingSeq(false);
    // A dropped packet gets no reply, so the log line is the one sign that the server has handled
    // it. Checking for a missing reply before that would prove nothing.
    ASSERT_TRUE(WaitUntil([&] { return Log().find("ListRoleReq seq 1 dropped: already accepted") != std::string::npos; }, 10));
    EXPECT_EQ(inbox.Count(Packet::LISTROLE_REP), 0u);
}

TEST_F(DevServerTest, TheControlEndpointHoldsRepliesAndSendsLogouts) {
    Start();
    Entered();
    ASSERT_EQ(Control("/hold/game0"), "200");
    ScriptCall("held");
    // Shows that the server has already handled the call and made its echo ("held" is 4 bytes).
    // Without this wait, an empty inbox could just mean that the call had not arrived yet.
    ASSERT_TRUE(WaitUntil([&] { return Log().find("ScriptCallNtf 4 bytes: echoed") != std::string::npos; }, 10));
    // Gives the client 20 frames in which a reply that was not held back would come in.
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_TRUE(Calls().empty()) << "held back";
    ASSERT_EQ(Control("/release/game0"), "200");
    ASSERT_TRUE(WaitUntil([&] { return Calls().size() == 1; }, 10));

    ASSERT_EQ(Control("/logout/game0?reason=1"), "200");
    ASSERT_TRUE(Await(Packet::LOGOUT_NTF));
    EXPECT_EQ(inbox.Last<Packet::LogoutNtf>(Packet::LOGOUT_NTF).reason(), Packet::LogoutNtf::LOGOUT_KICKOUT);
    // The session is over: role requests are refused.
    net->Send(Packet::LISTROLE_REQ, Packet::ListRoleReq(), true);
    ASSERT_TRUE(Await(Packet::LISTROLE_REP));
    EXPECT_EQ(inbox.Last<Packet::ListRoleRep>(Packet::LISTROLE_REP).errcode(), Packet::ListRoleRep::PARAM_ERROR);

    // In turn: a server that does not exist, as Start makes only game0; a logout for the login
    // server, which does not take one; an unknown action; and no action.
    for (const char* path : {"/drop/game9", "/logout/login", "/reboot/game0", "/"}) EXPECT_EQ(Control(path), "404") << path;
    httplib::Client c("127.0.0.1", server->ports().control);
    auto get = c.Get("/drop/game0");
    ASSERT_TRUE(get);
    EXPECT_EQ(get->status, 404) << "POST only";
}

TEST_F(DevServerTest, ABodyThatDoesNotDecodeIsLoggedAndTheSessionGoesOn) {
    Start();
    Entered();
    // A token whose bytes end a group that never began (0A 01 0C): refused, the session stays.
    Packet::ScriptCallNtf bad;
    // On the wire this is field 1, length 1, then 0x0C, which is field 1 with the end-group type.
    // Under the token login's id the server reads that byte as the token message and fails to
    // parse it.
    bad.set_buff("\x0c");
    net->Send(Packet::TOKEN_LOGIN_REQ, bad, false);
    ScriptCall("after");
    ASSERT_TRUE(WaitUntil([&] { return Calls().size() == 1; }, 10));
    EXPECT_EQ(Calls().back(), "after");
    EXPECT_THAT(Log(), HasSubstr("[game0] TokenLoginReq body does not decode (3 bytes)"));
    // Entered already had a SUCCESS of the same id, so the newest reply being PARAM_ERROR shows
    // that the broken body was answered too.
    EXPECT_EQ(inbox.Last<Packet::TokenLoginRep>(Packet::TOKEN_LOGIN_REP).errcode(), Packet::TokenLoginRep::PARAM_ERROR);
}

TEST_F(DevServerTest, TheFileServerServesBelowItsRootOnly) {
    Start();
    const auto root = temp.path() / "root";
    base::CreateDirectories(root / "g1" / "assets" / "Android");
    base::WriteAllText(root / "group.json", "[1]");
    base::WriteAllText(root / "g1" / "assets" / "Android" / "FileList.json", "{}");
    // Beside the root, not in it, so a path that climbs out would find a real file and its text
    // would show in the body.
    base::WriteAllText(temp.path() / "secret.txt", "outside");
    base::WriteAllText(root / "g1" / "server_list.json",
                       R"({"servers": [{"urls_login": ["${login_urls}"], "urls_game": ["${game_urls}", "x:${game_port_0}"]}]})");
    httplib::Client http("127.0.0.1", server->ports().http);
    // The paths that climb out appear both plain and percent-encoded, since a check made before
    // decoding would miss the second form. A directory is answered like a missing file.
    struct Case {
        std::string path;
        int status;
        std::string body;
    } cases[] = {
        {"/group.json?v=1.0.3", 200, "[1]"},
        {"/g1/assets/Android/FileList.json", 200, "{}"},
        {"/../secret.txt", 404, ""},
        {"/g1/%2e%2e/%2e%2e/secret.txt", 404, ""},
        {"/g1", 404, ""},
        {"/", 404, ""},
        {"/missing.json", 404, ""},
    };
    for (const Case& c : cases) {
        auto res = http.Get(c.path);
        ASSERT_TRUE(res) << c.path;
        EXPECT_EQ(res->status, c.status) << c.path;
        if (c.status == 200) {
            EXPECT_EQ(res->body, c.body) << c.path;
        }
        EXPECT_THAT(res->body, Not(HasSubstr("outside"))) << c.path;
    }
    auto head = http.Head("/group.json");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->status, 200);
    EXPECT_TRUE(head->body.empty());

    auto list = http.Get("/g1/server_list.json");
    ASSERT_TRUE(list);
    const auto json = nlohmann::json::parse(list->body);
    const std::string login = "127.0.0.1:" + std::to_string(server->ports().login);
    const std::string game = "127.0.0.1:" + std::to_string(server->ports().game[0]);
    EXPECT_EQ(json["servers"][0]["urls_login"], nlohmann::json::array({login}));
    // "${game_urls}" as a whole entry turns into one entry for each game server, just one here,
    // while "${game_port_0}" is replaced inside its text and keeps the "x:" before it.
    EXPECT_EQ(json["servers"][0]["urls_game"], nlohmann::json::array({game, "x:" + std::to_string(server->ports().game[0])}));
    // The request carried "?v=1.0.3", but the log names the path without the query; the 3 bytes
    // are "[1]".
    EXPECT_THAT(Log(), HasSubstr("[http] GET /group.json: 200, 3 bytes"));
    EXPECT_THAT(Log(), HasSubstr("[http] GET /missing.json: 404"));
}

// A file made to fail: its next N GETs answer 503 (a HEAD and other files are served), then it
// is served again; a count that is not 1-100, or a 101st file, is refused.
TEST_F(DevServerTest, TheControlEndpointFailsAFileForItsNextGets) {
    Start();
    base::WriteAllText(temp.path() / "root" / "group.json", "[1]");
    base::WriteAllText(temp.path() / "root" / "package.json", "[]");
    httplib::Client http("127.0.0.1", server->ports().http);
    // Returns -1 when there is no response, a value that matches no HTTP status.
    const auto status = [&](const char* path, bool head = false) {
        auto res = head ? http.Head(path) : http.Get(path);
        return res ? res->status : -1;
    };
    // Below the range, above it, not a number, and a parameter other than "times"; the last is
    // refused rather than treated as the default of one.
    for (const char* bad : {"/fail/group.json?times=0", "/fail/group.json?times=101", "/fail/group.json?times=x",
                            "/fail/group.json?count=2"})
        EXPECT_EQ(Control(bad), "400") << bad;
    EXPECT_EQ(Control("/fail"), "404");
    EXPECT_EQ(status("/group.json"), 200) << "a refused control fails nothing";

    ASSERT_EQ(Control("/fail/group.json?times=2"), "200");
    // Neither this HEAD nor the GET of another file uses up the count of 2, so the next two GETs
    // of group.json still fail and the third is served.
    EXPECT_EQ(status("/group.json", true), 200);
    EXPECT_EQ(status("/package.json"), 200);
    // The query plays no part in matching the file, so this GET counts as the first of the two.
    EXPECT_EQ(status("/group.json?v=1"), 503);
    EXPECT_EQ(status("/group.json"), 503);
    EXPECT_EQ(status("/group.json"), 200);
    ASSERT_EQ(Control("/fail/group.json"), "200");
    EXPECT_EQ(status("/group.json"), 503) << "once by default";
    EXPECT_EQ(status("/group.json"), 200);
    EXPECT_THAT(Log(), HasSubstr("[http] GET /group.json: 503 (failed by the control, 1 more)"));

    // None of these files exist, and setting a failure does not need them to. All 100 fit because
    // group.json has used up its failures and no longer takes a place.
    for (int i = 0; i < 100; ++i) ASSERT_EQ(Control("/fail/f" + std::to_string(i)), "200");
    EXPECT_EQ(Control("/fail/one-too-many"), "400") << "at most 100 files failing at once";
    // Setting a file again replaces its own entry, so it works even when the limit is reached.
    EXPECT_EQ(Control("/fail/f0?times=3"), "200") << "one of them set again";
}

TEST_F(DevServerTest, TheDemoWorldLetsItsAccountAndItsSdkUserIn) {
    // Uses the world file from the source tree, so a change there that breaks these logins fails
    // here.
    Start(base::ReadAllText(std::string(ORBIT_SOURCE_DIR) + "/demo/world.json"));
    Open(server->ports().login);
    // The default mode does not register accounts, so this succeeds only if the file itself
    // defines the account.
    EXPECT_EQ(Login("demo", "demo-password").errcode(), Packet::LoginRep::SUCCESS);
    const auto sdk = Login("undefined", R"({"id":"demo-user","token":"demo-session-4d1f","data":"orbit","version":"1.0.0"})",
                           Packet::LoginReq::MODE_LOGIN_REGISTER);
    EXPECT_EQ(sdk.errcode(), Packet::LoginRep::SUCCESS);
    EXPECT_EQ(sdk.token().accname(), "sdk:demo-user");
}
