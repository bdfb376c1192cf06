/*
 * Feeds packet bodies written as hex text to the registered handlers and collects what they cause.
 * SetUp builds the script host, installs the handlers and views and starts the scripts, then
 * empties the journal and the log, so a test sees only its own effects. Receive sends one body
 * through the handler lookup, and Calls and Lines give the recorded calls and the log lines to
 * compare.
 */
#pragma once
// The handlers' fixture: the real script host with the bindings, the whole handler table, and a
// test script whose "Player", "Guild", "Rpc" and "EnterGame" tables write each call into the
// stand-ins' journal, so one list shows native and script calls in their order.
#include <string>
#include <vector>

#include "bindings/LuaBinder.h"
#include "core/testing/CoreStandIns.h"
#include "core/ManagerName.h"
#include "host/GameManager.h"
#include "host/LuaViews.h"
#include "host/testing/TestSupport.h"
#include "messages/MessagesInstall.h"
#include "net/MessageManager.h"
#include "net/PacketData.h"
#include "net/PacketHandler.h"

namespace messagestest {

// Spaces are dropped before pairing, so "0A 03" and "0A03" give the same two bytes. A single digit
// left at the end is ignored, and empty text gives an empty body. A pair such as "zz" makes
// std::stoi throw.
inline WrenGame::Network::Bytes Hex(const std::string& text) {
    WrenGame::Network::Bytes out;
    std::string digits;
    for (char c : text)
        if (c != ' ') digits.push_back(c);
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return out;
}

inline std::string ToHex(const std::string& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    // Unsigned, because a byte of 80 or more in a signed char would be negative and index outside
    // the digits; E9 gives 14 and 9.
    for (unsigned char c : bytes) {
        if (!out.empty()) out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// Each function records first and raises afterwards, so a failing call is still in the journal.
// num prints a number bare and adds the type to anything else, which tells -60 from -60(userdata).
// failValue is unset at the start; a test sets it to make the value functions fail.
inline const char* kRecorderScript = R"(
local function hex(s)
    return (s:gsub('.', function(c) return string.format('%02X', c:byte()) end))
end
local function num(v)
    if type(v) == 'number' then return string.format('%d', v) end
    return tostring(v) .. '(' .. type(v) .. ')'
end
Player = {
    OnLogin = function(me) record('Player.OnLogin ' .. tostring(me.Id)) end,
    OnLogout = function(me) record('Player.OnLogout') end,
    OnRelease = function(me) record('Player.OnRelease') end,
    OnValueChange = function(me, key, delta, source)
        record('Player.OnValueChange ' .. num(key) .. ' ' .. num(delta) .. ' ' .. num(source))
        if failValue then error('value script failed') end
    end,
}
Guild = {
    OnValueChange = function(g, key, delta, source)
        record('Guild.OnValueChange ' .. num(key) .. ' ' .. num(delta) .. ' ' .. num(source))
        if failValue then error('value script failed') end
    end,
}
Rpc = {
    OnCallScript = function(bytes)
        record('Rpc.OnCallScript ' .. #bytes .. ' ' .. hex(bytes))
        if bytes == 'boom' then error('script failed') end
    end,
}
EnterGame = { Enter = function(flag) record('EnterGame.Enter ' .. tostring(flag)) end }
function Main() end
)";

// The script's global `record(text)`: one line in the stand-ins' journal.
inline void InstallRecord(lua_State* L) {
    // The text is taken as a C string, which ends at its first zero byte; the recorder therefore
    // writes raw bytes as hex before calling this.
    lua_pushcfunction(L, [](lua_State* S) -> int {
        AppFramework::StandInCalls().push_back(luaL_checkstring(S, 1));
        return 0;
    });
    lua_setglobal(L, "record");
}

class MessagesTest : public coretest::LuaHostTest {
protected:
    // Handlers, views, binder and Main.lua must be in place before InitStart starts the scripts.
    // `record` can follow, because the recorder's functions look the global up when they run, not
    // when they are loaded.
    void SetUp() override {
        LuaHostTest::SetUp();
        InstallMessages(services());
        AppFramework::InstallLuaViews();
        services().binder = &LuaBinder::Bind;
        Script("Main.lua", kRecorderScript);
        AppFacade::Instance().AddManager<AppFramework::GameManager>(ManagerName::Game);
        lua->InitStart();
        InstallRecord(lua->state()->L());
        MessageManager::Instance()->OnStart();
        // Cleared last, so that nothing from the start-up appears in a test's expected list.
        Calls().clear();
        log.Clear();
    }

    // Goes by packet id instead of calling a handler directly, so the tests also check that each
    // handler is registered under its id.
    static void Receive(std::uint16_t id, const std::string& hex) {
        WrenGame::Network::PacketHandlerFactory::Process(id, Hex(hex));
    }
    static std::vector<std::string>& Calls() { return AppFramework::StandInCalls(); }
    AppFramework::StandInNetwork& net() { return coretest::StandIn<AppFramework::StandInNetwork>(services().network); }
    AppFramework::StandInUpdate& update() { return coretest::StandIn<AppFramework::StandInUpdate>(services().update); }
    // The engine log's information lines.
    std::vector<std::string> Lines() { return log.Messages(engine::LogType::Log); }
};

}  // namespace messagestest
