// The handler table the message module builds, and the scripts' tables of the role controller,
// daily flags and chat cache.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "messages/RoleController.h"
#include "messages/testing/TestSupport.h"

using testing::ElementsAre;
using testing::UnorderedElementsAreArray;

namespace {
struct MessagesApiTest : messagestest::MessagesTest {};
}  // namespace

TEST_F(MessagesApiTest, TheModuleBuildsTheEighteenHandlersInOrder) {
    // The registered ids are expected in ascending order, whereas HandlerList() below keeps
    // construction order; both hold the same eighteen ids.
    EXPECT_THAT(WrenGame::Network::PacketHandlerFactory::RegisteredIds(),
                ElementsAre(1, 4, 6, 8, 10, 12, 14, 16, 19, 20, 22, 101, 102, 103, 104, 105, 106, 107));
    std::vector<int> ids;
    // Each make() builds a second handler for an id that is already registered. The temporary dies
    // at the end of the statement, so only its id is kept.
    for (const auto& make : MessageManager::HandlerList()) ids.push_back(make()->id());
    EXPECT_THAT(ids, ElementsAre(4, 6, 16, 19, 20, 22, 8, 10, 12, 14, 101, 1, 102, 103, 104, 105, 106, 107));
    MessageManager::Instance()->OnStart();  // the probes above took their ids out again
    EXPECT_EQ(services().gameModule("RoleController"), RoleController::Instance());
    // Id 1 has a handler in the table and id 2 has none, so only the second message leaves a log
    // line.
    Receive(1, "08 01");
    Receive(2, "");
    EXPECT_THAT(Lines(), ElementsAre("[消息处理]消息未处理，消息ID = 2")) << "the ping reply is handled silently";
}

TEST_F(MessagesApiTest, RoleControllerFromLuaKeepsItsIdsWhole) {
    // The int64 module carries the long id because a double cannot hold 2^53 + 1. Four requests
    // come out of this chunk: two removals, the entry caused by the list response, and the
    // creation. OnRemoveRoleResponse sends nothing.
    lua->DoString(R"(
        local int64 = require('int64')
        local rc = RoleController.Instance
        rc:RemoveRole(int64.new('9007199254740993'))
        rc:RemoveRole(5)
        rc:OnListRoleResponse({ {id = int64.new('9007199254740993'), nickname = 'A', role = 2}, {id = 7} })
        rc:OnRemoveRoleResponse(7)
        rc:CreateRole('B', 3))");
    auto& sent = net().sent;
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(messagestest::ToHex(sent[0].body), "08 81 80 80 80 80 80 80 10") << "2^53 + 1, not rounded";
    EXPECT_EQ(messagestest::ToHex(sent[1].body), "08 05");
    EXPECT_EQ(sent[2].id, 13);
    EXPECT_EQ(sent[2].body, sent[0].body) << "the first listed role is entered";
    EXPECT_EQ(sent[3].id, 9);
    const auto& roles = *RoleController::Instance()->Roles();
    ASSERT_EQ(roles.size(), 1);
    EXPECT_EQ(roles.Get(0).nickname(), "A");
    EXPECT_EQ(roles.Get(0).role(), 2);
    EXPECT_EQ(Eval("tostring(RoleController.Instance ~= nil)"), "true");
    // A number in place of the table of roles raises a Lua error, which pcall turns into false.
    EXPECT_EQ(Eval("pcall(function() RoleController.Instance:OnListRoleResponse(5) end)"), "false");
}

TEST_F(MessagesApiTest, DailyFlagAndChatToolsFromLua) {
    // The names are globals so that the later Eval calls can read them. Order matters: folders is
    // read before the first write, listed after it.
    lua->DoString(R"(
        before = DailyFlag.HasFlag('d')
        DailyFlag.SetFlag('d')
        after = DailyFlag.HasFlag('d')
        remained = DailyFlag.ZeroClickRemained
        begin = DailyFlag.BeginTime.Year
        folders = FriendChatTools.GetAllChatFolder()
        path = FriendChatTools.GetListFileName('me')
        FriendChatTools.WriteChatHistory(path, 'hi\nthere')
        text = FriendChatTools.ReadChatHistory(path)
        listed = FriendChatTools.GetAllChatFolder()[1]
        ok, err = pcall(FriendChatTools.DeleteFolderByName, '../me')
        editor = FriendChatTools.IsEditor)");
    EXPECT_EQ(Eval("before"), "false");
    EXPECT_EQ(Eval("after"), "true");
    EXPECT_EQ(Eval("type(remained)"), "number");
    EXPECT_EQ(Eval("begin"), "1970");
    EXPECT_EQ(Eval("folders"), "nil");
    // The \n reaches Lua as an escape and is written as a line break; reading joins the lines
    // without it.
    EXPECT_EQ(Eval("text"), "hithere");
    EXPECT_EQ(Eval("listed"), "me");
    EXPECT_EQ(Eval("ok"), "false") << "a name leaving the cache is a Lua error";
    EXPECT_EQ(Eval("editor"), "false");
    EXPECT_EQ(Eval("FriendChatTools.GetListFileName('me') == path"), "true");
}
