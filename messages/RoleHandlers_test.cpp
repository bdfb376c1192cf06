// The role replies and the role controller: what is sent, shown, released and called, in order.
#include "messages/RoleHandlers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/LanguageService.h"
#include "messages/Player.h"
#include "messages/RoleController.h"
#include "messages/testing/TestSupport.h"

using messagestest::ToHex;
using testing::ElementsAre;

namespace {

struct RoleHandlersTest : messagestest::MessagesTest {
    std::string Hint(int id) { return LanguageService::Instance().GetFromFileWithParam(TextType::HINT, id); }
    // Needs a list reply first, since Roles() is null until then and is dereferenced here.
    std::vector<std::uint64_t> RoleIds() {
        std::vector<std::uint64_t> ids;
        for (const auto& role : *RoleController::Instance()->Roles()) ids.push_back(role.id());
        return ids;
    }
    // Ids (1001, 1002, 1001): a list reply with three roles.
    void ListThreeRoles() { Receive(8, "12 03 08 E9 07 12 03 08 EA 07 12 03 08 E9 07"); }
};

}  // namespace

TEST_F(RoleHandlersTest, ListWithRolesEntersTheFirstAndKeepsTheList) {
    ListThreeRoles();
    ASSERT_EQ(net().sent.size(), 1u);
    EXPECT_EQ(net().sent[0].id, 13);
    // E9 07 is the varint for 1001: 0x69 + 7 * 128 = 105 + 896.
    EXPECT_EQ(ToHex(net().sent[0].body), "08 E9 07");
    EXPECT_TRUE(net().sent[0].resend);
    EXPECT_EQ(Player::Self().Id(), 1001u) << "set before the reply arrives";
    EXPECT_THAT(RoleIds(), ElementsAre(1001, 1002, 1001));
    EXPECT_THAT(Lines(), ElementsAre("列举角色成功", "登陆角色1001..."));
    EXPECT_TRUE(Calls().empty()) << "nothing shown, nothing released";

    // Removal changes the kept list in place: the first match only; an unknown id nothing.
    Receive(12, "10 E9 07");
    Receive(12, "10 2A");
    EXPECT_THAT(RoleIds(), ElementsAre(1002, 1001));
    // Still only the entry request from the list reply: removing the role that was entered does
    // not enter the next one.
    EXPECT_EQ(net().sent.size(), 1u);
}

TEST_F(RoleHandlersTest, EmptyListHandsOverToTheScripts) {
    // An empty body decodes to the success code and no roles.
    Receive(8, "");
    EXPECT_TRUE(net().sent.empty());
    EXPECT_THAT(Calls(), ElementsAre("waiting.HideUI 0", "update.ReleaseModule", "EnterGame.Enter false"));
    ASSERT_TRUE(RoleController::Instance()->Roles());
    EXPECT_TRUE(RoleController::Instance()->Roles()->empty()) << "an empty list, not none";
}

TEST_F(RoleHandlersTest, FailedListAndRemovalOnlyLog) {
    RoleController::Instance()->ListRole();
    // ListRole has taken one hold on the overlay and left its own call and log line. Both records
    // are cleared so that the checks below see only the replies, while the hold stays to be
    // counted.
    Calls().clear();
    log.Clear();
    Receive(8, "08 01");
    Receive(8, "08 02");
    Receive(12, "08 01 10 05");
    Receive(12, "08 02");
    EXPECT_THAT(Lines(), ElementsAre("列举角色失败，参数错误", "列举角色失败，未知错误", "删除角色失败，参数错误",
                                     "删除角色失败，未知错误"));
    EXPECT_TRUE(Calls().empty()) << "the overlay keeps its hold";
    EXPECT_EQ(login().waitingHolds[0], 1);
}

TEST_F(RoleHandlersTest, RemovalBeforeAnyListChangesNothing) {
    // No result code is given, so this is a successful removal of role 5, which finds no list to
    // search.
    Receive(12, "10 05");
    EXPECT_EQ(RoleController::Instance()->Roles(), nullptr);
    EXPECT_THAT(Lines(), ElementsAre("删除角色成功"));
}

TEST_F(RoleHandlersTest, SuccessfulEntryOrder) {
    // No entry request ran in this test, so the id and name are set by hand; they then show up in
    // the script call and in the crash reporter's text.
    Player::Self().SetId(9);
    Player::Self().SetNickName("Ann");
    Receive(14, "");
    EXPECT_THAT(Calls(), ElementsAre("update.ReleaseModule", "EnterGame.Enter true", "Player.OnLogin 9",
                                     "crash.SetUserId id:9 name:Ann", "sdk.OnRoleLogin"));
    EXPECT_THAT(Lines(), ElementsAre("进入游戏成功"));
}

TEST_F(RoleHandlersTest, EntryFailureBoxLogsOutOfTheSdk) {
    login().waitingHolds[0] = 3;
    Receive(14, "08 02");
    EXPECT_THAT(Calls(), ElementsAre("waiting.HideUI 0", "box.ShowMessageBox_OK " + Hint(38)));
    EXPECT_THAT(Lines(), ElementsAre("进入游戏失败，未知错误"));
    ASSERT_EQ(ui().boxes.size(), 1u);
    EXPECT_EQ(ui().boxes[0].title, "");
    // Compares shared pointers, so the box must carry the very object that FailureAction() keeps,
    // not just one that behaves alike.
    EXPECT_EQ(ui().boxes[0].onOk, WrenGame::Network::PacketHandlerEnterRoleRep::FailureAction());
    Calls().clear();
    ui().PressOK();
    // The failure itself logged nobody out; that waits for the press of OK.
    EXPECT_THAT(Calls(), ElementsAre("box.CloseUI", "sdk.Logout"));
    EXPECT_TRUE(ui().boxes.empty());
}

TEST_F(RoleHandlersTest, RepeatedFailuresShowOneBoxButReleaseEachHold) {
    login().waitingHolds[0] = 3;
    Receive(14, "08 01");
    Receive(14, "08 01");
    // Three holds less one for each reply leaves one, although the second reply added no box.
    EXPECT_EQ(login().waitingHolds[0], 1);
    EXPECT_THAT(Lines(), ElementsAre("进入游戏失败，参数错误", "进入游戏失败，参数错误"));
    EXPECT_EQ(ui().boxes.size(), 1u);

    // The entry box is taken away so that the count below covers the creation failures alone.
    ui().boxes.clear();
    Receive(10, "08 02");
    Receive(10, "08 02");
    // One hold was left and two replies each release one; the count stops at 0.
    EXPECT_EQ(login().waitingHolds[0], 0);
    EXPECT_EQ(ui().boxes.size(), 1u);
    EXPECT_EQ(ui().boxes[0].content, Hint(43));
    EXPECT_THAT(Lines(), testing::Contains("创建角色失败，未知错误").Times(2));
}

TEST_F(RoleHandlersTest, CreationSuccessEntersAndReportsInThatOrder) {
    // Role 77, nickname "B", created at 1234.
    Receive(10, "10 4D 1A 01 42 20 D2 09");
    ASSERT_EQ(net().sent.size(), 1u);
    // 4D is 77, the id from the creation reply, now sent back in the entry request.
    EXPECT_EQ(ToHex(net().sent[0].body), "08 4D");
    // No waiting call appears: success leaves the overlay to the entry that follows.
    EXPECT_THAT(Calls(), ElementsAre("sdk.OnRoleCreate 77 B 1234"));
    EXPECT_THAT(Lines(), ElementsAre("创建角色成功", "登陆角色77..."));
    EXPECT_EQ(RoleController::Instance()->Roles(), nullptr) << "the new role is not added to any list";
}

TEST_F(RoleHandlersTest, CreationParamErrorBoxBringsBackTheBoxItCovered) {
    // The last three flags are the ones ShowHintBox passes, so this box too is kept when another
    // covers it.
    services().ui->ShowMessageBox_OK("", "earlier", nullptr, "", "", true, true, true);
    Receive(10, "08 01");
    // The last element is the box on top. Pressing OK runs its action, which closes it and leaves
    // the earlier one.
    ASSERT_EQ(ui().boxes.size(), 2u);
    EXPECT_EQ(ui().boxes[1].content, Hint(42));
    EXPECT_EQ(ui().boxes[1].onOk, WrenGame::Network::PacketHandlerCreateRoleRep::ParamErrorAction());
    ui().PressOK();
    ASSERT_EQ(ui().boxes.size(), 1u);
    EXPECT_EQ(ui().boxes[0].content, "earlier");
    EXPECT_THAT(Lines(), ElementsAre("创建角色失败，参数错误"));
}

TEST_F(RoleHandlersTest, RepliesThatDoNotDecodeTouchNothing) {
    Player::Self().SetId(3);
    // Three kinds of bad body: result codes outside the known 0 to 2, such as 3 and 5; a ten-byte
    // varint that stands for -1; and a field that announces five bytes when one follows.
    for (auto [id, hex] : {std::pair(8, "08 03"), {10, "08 03"}, {10, "08 FF FF FF FF FF FF FF FF FF 01"},
                           {12, "08 03"}, {14, "08 05"}, {8, "12 05 08"}}) {
        SCOPED_TRACE(hex);
        Receive(static_cast<std::uint16_t>(id), hex);
    }
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(net().sent.empty());
    EXPECT_TRUE(ui().shownBoxes.empty());
    // An unchanged id shows that EnterRole was not reached, as it would have overwritten the 3
    // before sending.
    EXPECT_EQ(Player::Self().Id(), 3u);
    EXPECT_EQ(RoleController::Instance()->Roles(), nullptr);
    // rfind with position 0 can match only at the start of the line, so this is a prefix test.
    for (const auto& line : Lines()) EXPECT_EQ(line.rfind("Protobuf deserialize error ", 0), 0u) << line;
}

TEST_F(RoleHandlersTest, ControllerRequests) {
    auto rc = RoleController::Instance();
    rc->ListRole();
    rc->CreateRole("\xE5\xB0\x8F\xE6\x98\x8E", 0);
    // 1099511627781 is 2^40 + 5, too large for 32 bits. In the body below, 85 carries the 5 and
    // the final 20 is 2^5 shifted by 35 bits, which gives 2^40.
    rc->RemoveRole(1099511627781ull);
    ASSERT_EQ(net().sent.size(), 3u);
    EXPECT_EQ(net().sent[0].id, 7);
    EXPECT_EQ(net().sent[0].body, "");
    EXPECT_EQ(net().sent[1].id, 9);
    // 0A 06 announces six bytes, two characters of three UTF-8 bytes each. Role 0 is the field's
    // default and takes no bytes.
    EXPECT_EQ(ToHex(net().sent[1].body), "0A 06 E5 B0 8F E6 98 8E");
    EXPECT_EQ(net().sent[2].id, 11);
    EXPECT_EQ(ToHex(net().sent[2].body), "08 85 80 80 80 80 20");
    for (const auto& sent : net().sent) EXPECT_TRUE(sent.resend);
    // The first call leaves the delay to the overlay and so prints none; the second passes an
    // explicit 0.
    EXPECT_THAT(Calls(), ElementsAre("waiting.ShowUI 0", "waiting.ShowUI 0 0")) << "removal leaves the overlay";
    EXPECT_THAT(Lines(), ElementsAre("列举角色列表...", "创建角色\xE5\xB0\x8F\xE6\x98\x8E...", "删除角色1099511627781..."));
}
