// Wrappers of the Lua manager, the game manager and the thread manager.
#include "bindings/api/WrapSupport.h"
#include "host/GameManager.h"
#include "host/LuaManager.h"
#include "core/ThreadManager.h"
#include "lua/LuaDelegate.h"
#include "lua/engine/EngineStack.h"
#include "lua/engine/WrapKit.h"

// A notification reaches a script as a plain table { evName = ..., evParam = ... }: the record has
// no class of its own among the bound types.
template <>
struct lua::Stack<NotiData> {
    // Exposes three managers to Lua and carries their callbacks back into scripts. Push turns a
    // notification into a table: each lua_setfield pops the value just pushed, which is why the
    // table sits at -2 both times, and one table is left on the stack at the end. Script functions
    // are wrapped in C++ callbacks before they reach a manager, and calls with a free number of
    // arguments go through a hand-written entry.
    static void Push(lua_State* L, const NotiData& n) {
        lua_createtable(L, 0, 2);
        Stack<std::string>::Push(L, n.evName);
        lua_setfield(L, -2, "evName");
        Stack<std::any>::Push(L, n.evParam);
        lua_setfield(L, -2, "evParam");
    }
};

namespace bindings::wrap {

namespace {
using NotiCallback = lua::Delegate<void(const NotiData&)>;
}  // namespace

// The caller chooses the script-side name; the delegate type registered here is the one that the
// second AddEvent overload accepts.
void System_Action_NotiData(lua::LuaState& L, const char* name) { lua::RegGenericDelegate<NotiCallback>(L, name); }

namespace {
using AppFramework::GameManager;
using AppFramework::LuaManager;
using AppFramework::ThreadManager;

// Takes the texts by value so that each can be moved into the event; their order is kept, so {"a",
// "b"} gives two parameters in that order.
ThreadEvent EventOf(const std::string& key, std::vector<std::string> params) {
    ThreadEvent ev{key, {}};
    for (auto& p : params) ev.evParams.emplace_back(std::move(p));
    return ev;
}

// Written against the raw stack because the number of arguments and results varies. For
// mgr:CallFunction("f", 1, 2), self is at index 1, the name at 2 and the arguments from 3 on; the
// return value is the result count that Lua needs.
int CallFunction(lua_State* L) {
    return lua::Protected(L, [](lua_State* S) -> int {
        auto* self = lua::ReadObject<LuaManager>(S, 1);
        // Checked before the name is read, so a nil manager is reported first and is never
        // dereferenced.
        if (self == nullptr) lua::ThrowNilIndex(S);
        std::string name = luaL_checkstring(S, 2);
        return PushResults(S, self->CallFunction(name, ArgsFrom(S, 3)));
    });
}
// The initializer runs for its side effect: it files the signature text, which cannot be derived
// from a bare lua_State function. The bool itself is not read.
[[maybe_unused]] const bool kCallFunctionDescribed =
    lua::FileDescription(&CallFunction, lua::Calling::Instance, &lua::Written<"(string, ...) -> {any}">);
}  // namespace

// The class is written with its namespace in the alias because this routine bears the same name.
void LuaManager(lua::LuaState& L) {
    using M = AppFramework::LuaManager;
    lua::engine_wrap::BeginComponent<M, ::Manager>(L, "LuaManager");
    L.RegFunction("InitStart", lua::Method<&M::InitStart>::Call);
    L.RegFunction("DoFile", lua::Method<&M::DoFile>::Call, {"name"});
    L.RegFunction("Require", lua::Method<&M::Require>::Call, {"module"});
    // Registered as a raw function pointer with no parameter names; its signature comes from the
    // description filed above.
    L.RegFunction("CallFunction", &CallFunction);
    L.RegFunction("DoString", lua::Method<&M::DoString>::Call, {"chunk"});
    L.RegFunction("LuaGC", lua::Method<&M::LuaGC>::Call);
    L.RegFunction("Close", lua::Method<&M::Close>::Call);
    L.RegFunction("AttachProfiler", lua::Method<&M::AttachProfiler>::Call);
    L.RegFunction("DetachProfiler", lua::Method<&M::DetachProfiler>::Call);
    L.EndClass();
}

// Mixes per-object methods with static values, whose accessors take no object.
void GameManager(lua::LuaState& L) {
    using G = AppFramework::GameManager;
    lua::engine_wrap::BeginComponent<G, ::Manager>(L, "GameManager");
    L.RegFunction("Init", lua::Method<&G::Init>::Call);
    L.RegFunction("GetGameModule", lua::Method<&G::GetGameModule>::Call, {"name"});
    L.RegFunction("GetLogicFrame", lua::Method<&G::GetLogicFrame>::Call);
    L.RegFunction("GetBattleLogicFrame", lua::Method<&G::GetBattleLogicFrame>::Call);
    L.RegFunction("SetTimeScale", lua::Method<&G::SetTimeScale>::Call, {"scale"});
    L.RegFunction("GetTimeScale", lua::Method<&G::GetTimeScale>::Call);
    // Without a function the check is not started at all. The lambda keeps its own copy of fn, so
    // the callback does not depend on this call's arguments still existing.
    L.RegFunction("CheckIAPConn", lua::Method<[](G& g, lua::LuaFunction fn) {
                      if (fn) g.CheckIAPConn([fn] { CallLogged(fn, {}); });
                  }>::Call);
    // As with CheckIAPConn, no function means no check; otherwise the script gets the outcome as a
    // single boolean.
    L.RegFunction("CheckFunctionState", lua::Method<[](G& g, const std::string& name, lua::LuaFunction fn) {
                      if (fn) g.CheckFunctionState(name, [fn](bool open) { CallLogged(fn, {open}); });
                  }>::Call);
    // The value is static, so a script that assigns it changes it for the whole program. The same
    // holds for the two variables below.
    L.RegVar("LoicFrameTime", lua::Getter<[] { return G::LoicFrameTime; }>::Call,
             lua::Setter<[](float v) { G::LoicFrameTime = v; }>::Call);
    L.RegVar("ExecuteFrameTime", lua::Getter<[] { return G::ExecuteFrameTime; }>::Call,
             lua::Setter<[](float v) { G::ExecuteFrameTime = v; }>::Call);
    L.RegVar("IsPrivacyOk", lua::Getter<[] { return G::IsPrivacyOk; }>::Call,
             lua::Setter<[](bool v) { G::IsPrivacyOk = v; }>::Call);
    L.EndClass();
}

void ThreadManager(lua::LuaState& L) {
    using T = AppFramework::ThreadManager;
    lua::engine_wrap::BeginComponent<T, ::Manager>(L, "ThreadManager");
    // From Lua: (key, list of parameter texts, callback): a plain function receives (name, body
    // text), a delegate made by System.Action_NotiData the notification record.
    L.RegFunction("AddEvent",
                  lua::Overloads<lua::Method<[](T& t, const std::string& key, std::vector<std::string> params,
                                                lua::LuaFunction fn) {
                                     // Stays empty when no function was given; the event is still
                                     // queued, unlike the checks in GameManager, which are
                                     // skipped.
                                     T::Callback cb;
                                     // The script function receives two arguments, the event name
                                     // and the body as text, instead of the record.
                                     if (fn) cb = [fn](const NotiData& n) { CallLogged(fn, {n.evName, BodyText(n.evParam)}); };
                                     t.AddEvent(EventOf(key, std::move(params)), std::move(cb));
                                 }>,
                                 lua::Method<[](T& t, const std::string& key, std::vector<std::string> params,
                                                NotiCallback d) {
                                     T::Callback cb;
                                     // Here the delegate gets the whole record, which
                                     // Stack<NotiData> turns into a table.
                                     if (d) cb = [d](const NotiData& n) {
                                         // Standard exceptions from the handler are logged here
                                         // and do not travel on into the code that invoked the
                                         // callback.
                                         try {
                                             d(n);
                                         } catch (const std::exception& e) {
                                             engine::Debug::LogException(e);
                                         }
                                     };
                                     t.AddEvent(EventOf(key, std::move(params)), std::move(cb));
                                 }>>::Call);
    L.EndClass();
}

}  // namespace bindings::wrap
