// The synchronisation and script-call handlers, the synced tables and the player's and guild's
// script views, against the recording test script.
#include "messages/SyncHandlers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "messages/Guild.h"
#include "messages/Player.h"
#include "messages/testing/TestSupport.h"
#include "net/proto/Sync.pb.h"

using testing::ElementsAre;

namespace {

struct SyncHandlersTest : messagestest::MessagesTest {
    // A values message with (key, value) entries.
    template <class Sync>
    static std::string Values(std::initializer_list<std::pair<std::uint32_t, std::int64_t>> entries, int source) {
        // Works for the player's and the guild's message alike. Entries keep their order and may
        // repeat a key, which the tests use to make two changes within one message.
        Sync sync;
        for (auto [key, value] : entries) {
            auto* v = sync.add_values();
            v->set_key(key);
            v->set_value(value);
        }
        sync.set_source(source);
        // Returned as hex text because that is the form Receive takes.
        return messagestest::ToHex(sync.SerializeAsString());
    }
};

}  // namespace

TEST_F(SyncHandlersTest, PlayerValueAnnouncements) {
    using V = Packet::PlayerValuesSync;
    Receive(103, Values<V>({{7, 10}}, 0));
    Receive(103, Values<V>({{7, 10}}, 0));   // unchanged: nothing
    Receive(103, Values<V>({{9, 0}}, 0));    // a first 0 changes nothing
    Receive(103, Values<V>({{7, 99}}, -1));  // stored silently
    // Key 8 changes twice in one message and is announced twice: 0 to 5 gives 5, then 5 to 8 gives
    // 3.
    Receive(103, Values<V>({{8, 5}, {8, 8}}, 3));
    // The silent 99 is the base of this difference: 40 - 99 = -59. Had the silent message not been
    // stored, the announcement would read 30.
    Receive(103, Values<V>({{7, 40}}, 1));
    // ElementsAre wants exactly these calls in this order, so it also pins that script and SDK
    // alternate entry by entry.
    EXPECT_THAT(Calls(), ElementsAre("Player.OnValueChange 7 10 0", "sdk.OnValueChanged 7 10 0",
                                     "Player.OnValueChange 8 5 3", "sdk.OnValueChanged 8 5 3",
                                     "Player.OnValueChange 8 3 3", "sdk.OnValueChanged 8 3 3",
                                     "Player.OnValueChange 7 -59 1", "sdk.OnValueChanged 7 -59 1"));
    EXPECT_EQ(Player::Self().GetValues().GetValue(7), 40);
    EXPECT_EQ(Player::Self().GetValues().GetValue(8), 8);
}

TEST_F(SyncHandlersTest, TheSdkHookRunsAfterAFailedScriptCall) {
    // Makes the test script raise after it has recorded its call, so the failing calls still show
    // in the journal.
    lua->DoString("failValue = true");
    // Two entries, so that the second also proves the loop goes on after the first one's script
    // error.
    Receive(103, Values<Packet::PlayerValuesSync>({{5, 1}, {17, 2}}, 0));
    EXPECT_THAT(Calls(), ElementsAre("Player.OnValueChange 5 1 0", "sdk.OnValueChanged 5 1 0",
                                     "Player.OnValueChange 17 2 0", "sdk.OnValueChanged 17 2 0"));
    EXPECT_EQ(log.Count(engine::LogType::Exception), 2u) << "each script error is logged and swallowed";
}

TEST_F(SyncHandlersTest, GuildValuesAnnounceInt64DeltasAndNoSdk) {
    using V = Packet::GuildValuesSync;
    Receive(106, Values<V>({{1, 100}}, 0));
    Receive(106, Values<V>({{1, 40}}, 0));
    // Both entries are in one message: 0 to 10 gives 10, then 10 to 4 gives -6.
    Receive(106, Values<V>({{2, 10}, {2, 4}}, 0));
    Receive(106, Values<V>({{3, 7}}, -1));
    // The recorder adds the Lua type to anything that is not a plain number, so "(userdata)" shows
    // the delta arrived as an int64 object. The list has no "sdk." lines, since guild changes go
    // to the script alone.
    EXPECT_THAT(Calls(), ElementsAre("Guild.OnValueChange 1 100(userdata) 0", "Guild.OnValueChange 1 -60(userdata) 0",
                                     "Guild.OnValueChange 2 10(userdata) 0", "Guild.OnValueChange 2 -6(userdata) 0"));
    EXPECT_EQ(Guild::Self().GetValues().GetValue(2), 4);
    EXPECT_EQ(Guild::Self().GetValues().GetValue(3), 7);
}

TEST_F(SyncHandlersTest, DeltasAcrossTheWholeRangeWrap) {
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    // The true difference is 2^64 - 1, which is -1 once cut to 64 bits; the opposite direction
    // gives 1 in the same way.
    EXPECT_EQ(ValueDelta(kMax, kMin), -1);
    EXPECT_EQ(ValueDelta(kMin, kMax), 1);
    EXPECT_EQ(ValueDelta(40, 100), -60);
    // The first entry is measured from 0 and so gives kMin itself. The second wraps to -1, which
    // is not 0 and is therefore announced.
    Receive(106, Values<Packet::GuildValuesSync>({{1, kMin}, {1, kMax}}, 0));
    EXPECT_THAT(Calls(), ElementsAre("Guild.OnValueChange 1 -9223372036854775808(userdata) 0",
                                     "Guild.OnValueChange 1 -1(userdata) 0"));
}

TEST_F(SyncHandlersTest, VariablesArePackedAndSilent) {
    Packet::PlayerVarsSync vars;
    // VarKey(1, 2) puts 1 in the high half and 2 in the low half. The bare key 5 has an empty high
    // half, so it is read back below as id 0, index 5.
    for (auto [key, value] : {std::pair<std::uint64_t, std::int64_t>(VarKey(1, 2), 12), {5, 5}, {5, 6}}) {
        auto* v = vars.add_vars();
        v->set_key(key);
        v->set_value(value);
    }
    Receive(104, messagestest::ToHex(vars.SerializeAsString()));
    Receive(107, "0A 08 08 87 80 80 80 30 10 03");  // id 3, index 7 = 3
    auto& player = Player::Self().GetVars();
    EXPECT_EQ(player.GetVar(1, 2), 12);
    EXPECT_EQ(player.GetVar(0, 5), 6) << "the later value stays";
    // Id and index swapped make another key, which was never stored.
    EXPECT_EQ(player.GetVar(2, 1), 0);
    EXPECT_EQ(Guild::Self().GetVars().GetVar(3, 7), 3);
    EXPECT_TRUE(Calls().empty());
    // The scripts' view must read the same tables the handlers filled, for the player and for the
    // guild.
    lua->DoString("me = AppFramework.LuaHelper.GetMe()");
    EXPECT_EQ(Eval("me:GetVar(1, 2)"), "12");
    EXPECT_EQ(Eval("AppFramework.LuaHelper.GetMyGuild():GetVar(3, 7)"), "3");
}

TEST_F(SyncHandlersTest, BaseInformation) {
    // Set to something other than the 5 in the message, so that an applied flag would show.
    Guild::Self().flag = 2;
    // Guild: id 9 and flag 5 only.
    Receive(105, "08 09 30 05");
    EXPECT_EQ(Guild::Self().id, 9u);
    // The name holds a value now, though an empty one: the handler writes the field even when the
    // message lacks it.
    EXPECT_EQ(Guild::Self().name, "");
    EXPECT_EQ(Guild::Self().declaration, "");
    EXPECT_EQ(Guild::Self().flag, 2) << "the flag is not applied";
    // Player: id 1001, role 2, nickname "A", creation time 1.
    Receive(102, "08 E9 07 10 02 1A 01 41 28 01");
    EXPECT_EQ(Player::Self().Id(), 1001u);
    EXPECT_EQ(Player::Self().Role(), 2u);
    EXPECT_EQ(Player::Self().NickName(), "A");
    EXPECT_EQ(Player::Self().AutoGraph(), "") << "a missing field sets its default";
    EXPECT_THAT(Lines(), ElementsAre("【公会】基础信息同步，公会ID = 9，等级 = 0, 昵称 = ",
                                     "【玩家】基础信息同步，角色ID = 1001，职业 = 2, 昵称 = A，创建时间 = 1"));
    // The guild's message makes no call; the player's makes this one, with the creation time.
    EXPECT_THAT(Calls(), ElementsAre("sdk.OnPlyerLogin 1"));
}

TEST_F(SyncHandlersTest, FailedBodiesLeaveTheStateAlone) {
    // A known id to compare with later; a handler that wrote before checking its parse would
    // replace it.
    Guild::Self().id = 4;
    // Each body breaks off inside a number or before the length it announces, so decoding fails.
    for (auto [id, hex] : {std::pair(105, "08 80"), {106, "0A 04 08 05 10"}, {107, "0A 09 08"}, {103, "10"},
                           {104, "0A 02 10 80"}, {102, "1A 05 41"}, {101, "0A 05 61"}}) {
        // Names the body in the output if a check inside this scope fails.
        SCOPED_TRACE(hex);
        Receive(static_cast<std::uint16_t>(id), hex);
    }
    EXPECT_EQ(Guild::Self().id, 4u);
    EXPECT_EQ(Guild::Self().GetValues().GetValue(5), 0);
    // Still without a value, not merely empty: a setter that ran with a default would have left
    // "".
    EXPECT_EQ(Player::Self().NickName(), std::nullopt);
    EXPECT_TRUE(Calls().empty());
}

TEST_F(SyncHandlersTest, ScriptCallsReachRpcInOrder) {
    // Zero bytes at both ends check that the string is passed by length and not cut at the first
    // zero.
    Receive(101, "0A 03 00 41 00");
    Receive(101, "0A 00");
    Receive(101, "");  // no field 1: the empty string, never a null buffer
    Receive(101, "0A 04 62 6F 6F 6D");  // the script raises on this one
    Receive(101, "0A 01 42");
    // The call after the raising one is present, so one script error does not stop later messages.
    EXPECT_THAT(Calls(), ElementsAre("Rpc.OnCallScript 3 004100", "Rpc.OnCallScript 0 ", "Rpc.OnCallScript 0 ",
                                     "Rpc.OnCallScript 4 626F6F6D", "Rpc.OnCallScript 1 42"));
    EXPECT_EQ(log.Count(engine::LogType::Exception), 1u);
}

TEST_F(SyncHandlersTest, TheScriptsViewIsThePlayersOwn) {
    // A script that took the view before anything was synced reads the real player afterwards.
    lua->DoString("me = AppFramework.LuaHelper.GetMe() guild = AppFramework.LuaHelper.GetMyGuild()");
    EXPECT_EQ(Eval("me.NickName"), "nil") << "absent until written";
    EXPECT_EQ(Eval("guild.Name"), "nil");
    Receive(102, "08 05 1A 03 41 6E 6E");
    Receive(105, "08 02 12 01 47");
    EXPECT_EQ(Eval("me.Id"), "5");
    EXPECT_EQ(Eval("me.NickName"), "Ann");
    EXPECT_EQ(Eval("guild.Name"), "G");
    // rawequal skips any metamethod, so this proves one and the same Lua object on both calls.
    EXPECT_EQ(Eval("rawequal(me, AppFramework.LuaHelper.GetMe())"), "true");
    EXPECT_EQ(Player::Self().GetLua(), &AppFramework::LuaPlayer::Self());

    // Login, logout and release pass that same view.
    Player::Self().OnLogin();
    Player::Self().OnLogout();
    Player::Self().Release();
    // The first entry comes from the base information received above, whose missing creation time
    // reads 0. On login the script is called before the crash reporter gets its user id.
    EXPECT_THAT(Calls(), ElementsAre("sdk.OnPlyerLogin 0", "Player.OnLogin 5", "crash.SetUserId id:5 name:Ann",
                                     "Player.OnLogout", "Player.OnRelease"));

    // Clearing the guild through the script view empties its tables, not its base information.
    Receive(106, Values<Packet::GuildValuesSync>({{1, 3}}, -1));
    lua->DoString("me:SetGuildId(0)");
    EXPECT_EQ(Guild::Self().GetValues().GetValue(1), 0);
    EXPECT_EQ(Guild::Self().name, "G");
}

TEST_F(SyncHandlersTest, OnLoginSetsTheCrashIdEvenWhenTheScriptFails) {
    // Replaces the recorder's function with one that raises at once, so the id checked below
    // cannot depend on the script finishing.
    lua->DoString("Player.OnLogin = function() error('broken') end");
    Player::Self().SetId(8);
    Player::Self().OnLogin();
    EXPECT_EQ(sdk().crashUserId, "id:8 name:") << "an absent nickname is empty here";
}

TEST_F(SyncHandlersTest, AGuildUsedFirstIsTheOneThePlayerLaterHolds) {
    // Taken from native code before a script has asked for the player or the guild; the last check
    // compares the script host's guild view with this pointer.
    ScriptView* guildView = Guild::Self().GetLua();
    Guild::Self().name = "First";
    lua->DoString("me = AppFramework.LuaHelper.GetMe() me:SetGuildId(3) mine = me:GetMyGuild()");
    // The name was written before the player was given a guild id, so reading it here shows that
    // the player did not get a fresh guild.
    EXPECT_EQ(Eval("mine.Name"), "First");
    EXPECT_EQ(Eval("rawequal(mine, AppFramework.LuaHelper.GetMyGuild())"), "true");
    EXPECT_EQ(&AppFramework::LuaGuild::Self(), guildView);
}
