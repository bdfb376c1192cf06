// The login road's handlers against the login manager's and the SDK's stand-ins.
#include "messages/LoginHandlers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "messages/Player.h"
#include "messages/testing/TestSupport.h"
#include "net/ProtoSerializer.h"
#include "net/proto/Login.pb.h"

using messagestest::Hex;
using testing::ElementsAre;

namespace {

struct LoginHandlersTest : messagestest::MessagesTest {};

// Token: signature "s", accid 7, expiry 99, accname "ann", and an unknown field 9 (varint 1).
// LoginRep: token, username "un", usertoken "tk", userid "id".
const char* kTokenHex = "0A 01 73 10 07 28 63 32 03 61 6E 6E 48 01";
// 12 0E opens field 2, the token, with its 14 bytes; fields 3, 4 and 5 follow as two-letter
// strings. The error code is left out, which the handler reads as SUCCESS.
std::string SuccessReply() {
    return std::string("12 0E ") + kTokenHex + " 1A 02 75 6E 22 02 74 6B 2A 02 69 64";
}

}  // namespace

TEST_F(LoginHandlersTest, SuccessfulLoginKeepsTheDecodedTokenAndInformsTheSdkAfterTheLoginFlow) {
    // A value other than zero, so that a code left alone can be told from one that was reset.
    login().errorcodeVerify = 2;
    Receive(4, SuccessReply());
    EXPECT_EQ(Player::Self().Accid(), 7u);
    EXPECT_EQ(Player::Self().Accname(), "ann");
    // ElementsAre also checks the order: the login manager hears first, the SDK second.
    EXPECT_THAT(Calls(), ElementsAre("login.OnLoginVerifyRep true token", "sdk.OnSDKLoginGame id un token"));
    EXPECT_EQ(login().errorcodeVerify, 2) << "success leaves the code";
    EXPECT_THAT(Lines(), ElementsAre("登陆成功，accid = 7, expiretime = 99"));
    for (const auto& entry : log.entries()) {
        EXPECT_EQ(entry.message.find("tk"), std::string::npos) << "the SDK user token is never logged";
        EXPECT_EQ(entry.message.find("signature"), std::string::npos);
    }

    // The very token object goes back, its unknown field after the known ones, byte for byte.
    auto* token = dynamic_cast<Packet::Token*>(login().token.get());
    // Stops the test here on null, as the lines below read through the pointer.
    ASSERT_NE(token, nullptr);
    Packet::TokenLoginReq req;
    *req.mutable_token() = *token;
    req.set_isfirst(true);
    // The request wraps the same 14 token bytes as its field 1, and 10 01 is isfirst. The closing
    // 48 01 is the unknown field 9, which must survive decoding, copying and encoding.
    EXPECT_EQ(*ProtoSerializer::Serialize(req), Hex(std::string("0A 0E ") + kTokenHex + " 10 01"));
}

TEST_F(LoginHandlersTest, ThePlayerHoldsTheAccountBeforeTheLoginFlowHears) {
    // A login manager that looks at the player when it is told.
    struct Watching : AppFramework::StandInLogin {
        // These take down what the player holds at the moment of the call; looking only after
        // Receive could not show the order.
        std::uint64_t seenAccid = 0;
        std::optional<std::string> seenName;
        void OnLoginVerifyRep(bool success, std::shared_ptr<google::protobuf::Message> t) override {
            seenAccid = Player::Self().Accid();
            seenName = Player::Self().Accname();
            StandInLogin::OnLoginVerifyRep(success, std::move(t));
        }
    };
    auto watching = std::make_unique<Watching>();
    // The plain pointer is taken before ownership moves to the services; it is good for as long as
    // they keep this login manager.
    Watching* login = watching.get();
    services().login = std::move(watching);
    Receive(4, SuccessReply());
    EXPECT_EQ(login->seenAccid, 7u);
    EXPECT_EQ(login->seenName, "ann");
}

TEST_F(LoginHandlersTest, LoginFailuresTable) {
    struct Row {
        const char* hex;
        const char* line;
        int verifyAfter;  // starting from 3
    } rows[] = {
        {"08 01", "登陆失败，参数错误", 1},
        {"08 02", "登陆失败，密码错误", 2},
        {"08 05", "登陆失败，数量限制", 6},
        {"08 06", "登陆失败，未知错误", 3},
        {"08 04", "登陆失败，未知错误", 3},  // FIRSTCREATE_ERROR takes the any-other-code road
        // A success without a token is a refused verification, never a read through no token.
        {"", "登陆失败，未知错误", 3},
    };
    // Every row sets up its whole starting state again, so no row depends on the one before.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.hex);
        log.Clear();
        Calls().clear();
        Player::Self().SetAccid(42);
        // The handler sets only 1, 2 or 6 for this message, so a 3 afterwards proves that the code
        // was not touched.
        login().errorcodeVerify = 3;
        // A token has to be held beforehand, or the null check below would prove nothing.
        login().token = std::make_shared<Packet::Token>();
        Receive(4, row.hex);
        EXPECT_THAT(Lines(), ElementsAre(row.line));
        EXPECT_THAT(Calls(), ElementsAre("login.OnLoginVerifyRep false none"));
        EXPECT_EQ(login().token, nullptr) << "a failed reply drops the kept token";
        EXPECT_EQ(login().errorcodeVerify, row.verifyAfter);
        // The account is written on success alone, so a failed login leaves the earlier one.
        EXPECT_EQ(Player::Self().Accid(), 42u);
    }
}

TEST_F(LoginHandlersTest, TokenLoginTable) {
    struct Row {
        const char* hex;
        const char* line;  // none on success
        const char* call;
        int verifyAfter;
    } rows[] = {
        {"", nullptr, "login.OnGameVerifyRep true", 0},
        {"08 01", "登陆失败，参数错误", "login.OnGameVerifyRep false", 5},
        {"08 02", "登陆失败，验证错误", "login.OnGameVerifyRep false", 5},
        {"08 03", "登陆失败，超过负载", "login.OnGameVerifyRep false", 6},
        {"08 04", "登陆失败，未知错误", "login.OnGameVerifyRep false", 5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.hex);
        log.Clear();
        Calls().clear();
        // Failures set 5 or 6, so the 0 expected after a success shows that no code was set.
        login().errorcodeVerify = 0;
        Receive(6, row.hex);
        if (row.line) EXPECT_THAT(Lines(), ElementsAre(row.line));
        else EXPECT_TRUE(Lines().empty());
        // Only the first call is compared, because a success adds a second one, the login record.
        EXPECT_EQ(Calls().at(0), row.call);
        EXPECT_EQ(login().errorcodeVerify, row.verifyAfter);
    }
}

TEST_F(LoginHandlersTest, SuccessfulTokenLoginRecordsTheZone) {
    launch().zone = 12;
    // Zone 12 starts with a record of 3, so the 1 expected below shows that the entry was
    // replaced, while zone 14 is added beside it.
    login().loginRecords = {{12, 3}};
    Receive(6, "");
    launch().zone = 14;
    Receive(6, "");
    EXPECT_THAT(login().loginRecords, ElementsAre(std::pair(12, 1), std::pair(14, 1)));
    EXPECT_THAT(Calls(), ElementsAre("login.OnGameVerifyRep true", "login.AddLoginRecord 12 1",
                                     "login.OnGameVerifyRep true", "login.AddLoginRecord 14 1"));
}

TEST_F(LoginHandlersTest, BodiesThatDoNotDecodeChangeNothing) {
    Player::Self().SetAccid(5);
    login().errorcodeVerify = 2;
    // Codes outside their lists (7, -1 in a login reply) fail the decoding like cut bytes do: the
    // stored token and the recorded code stay.
    for (auto [id, hex] : {std::pair(4, "12 05 08"), {4, "08 07"}, {4, "08 FF FF FF FF FF FF FF FF FF 01"}, {6, "08 05"},
                           {16, "08 80"}, {22, "08 80"}}) {
        // The cut bodies end too early: "12 05 08" promises five bytes and brings one, and in "08
        // 80" the high bit of 80 announces another byte that never comes. The ten-byte number is
        // how a varint carries -1.
        SCOPED_TRACE(hex);
        log.Clear();
        Receive(static_cast<std::uint16_t>(id), hex);
        auto lines = Lines();
        // Asserted, since the next line reads the first element.
        ASSERT_EQ(lines.size(), 1u);
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // test for the prefix.
        EXPECT_EQ(lines[0].rfind("Protobuf deserialize error ", 0), 0u) << "only the serializer's line";
    }
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(Player::Self().Accid(), 5u);
    EXPECT_EQ(login().errorcodeVerify, 2);
}

TEST_F(LoginHandlersTest, GameReadyReleasesTheEntryEvenWhenItsBodyFails) {
    Receive(20, "");
    // The number is cut off and decoding fails, but the handler ignores the result and goes on.
    Receive(20, "08 80");
    EXPECT_THAT(Calls(), ElementsAre("login.ReadyToEnterGame", "login.ReadyToEnterGame"));
}

TEST_F(LoginHandlersTest, LogoutReasonsAndQueuePlace) {
    // The index is the reason's number, from 0 to 4.
    const char* texts[] = {"退出游戏成功", "您已被踢出游戏，请重新登陆", "该账号已在其它地方登陆，请重新登陆", "服务器关闭",
                           "退出游戏，未知原因"};
    for (int reason = 0; reason <= 4; ++reason) {
        log.Clear();
        Calls().clear();
        // Reason 0 is sent as an empty body, since a missing field reads as 0; the others become
        // two bytes, such as "08 03".
        Receive(16, reason == 0 ? "" : "08 0" + std::to_string(reason));
        EXPECT_THAT(Lines(), ElementsAre(texts[reason]));
        EXPECT_THAT(Calls(), ElementsAre("login.OnLogout " + std::to_string(reason)));
    }
    // A reason outside the list writes no line and is passed on as it came.
    log.Clear();
    Calls().clear();
    // The same bytes fail to decode as a login reply, yet here the number reaches the login
    // manager.
    Receive(16, "08 07");
    EXPECT_TRUE(Lines().empty());
    EXPECT_THAT(Calls(), ElementsAre("login.OnLogout 7"));
    Calls().clear();
    // Hex 19 is 25, the waiting number expected below.
    Receive(22, "08 19");
    EXPECT_THAT(Calls(), ElementsAre("login.QueueToEnterGame 25"));
}
