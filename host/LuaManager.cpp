/*
 * Brings up a Lua state, runs the game's scripts in it and takes it down again. InitStart makes
 * the loader and the state, opens libraries and bindings, runs the host's Lua text and then
 * Main.lua, and last hands the state to the looper. Each frame the looper calls global Lua
 * functions which the host text defines, and these drive its events and waiting coroutines. Calls
 * into the scripts do nothing without a state, so callers need not check for one before InitStart
 * or after Close.
 */
#include "host/LuaManager.h"

#include <filesystem>

#include "core/CoreServices.h"
#include "core/Util.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "lua/engine/EngineModule.h"
#include "lua/LuaDelegate.h"
#include "lua/modules/NativeModules.h"

namespace AppFramework {

namespace {

// One watch shared by all managers, made on first use. WatchCalls replaces it and CallFunction
// reads it.
LuaManager::CallWatch& Watch() {
    static LuaManager::CallWatch watch;
    return watch;
}

// Serves print and the three log functions alike; the level sits in the closure's first upvalue.
// Level 0 joins its arguments with tabs as Lua's print does, the others with spaces, so print(1,
// 2) logs "1", a tab, "2".
int HostLog(lua_State* L) {
    int level = static_cast<int>(lua_tonumber(L, lua_upvalueindex(1)));
    std::string text;
    // Counted before tostring is pushed, so the loop covers the arguments alone.
    int n = lua_gettop(L);
    // tostring may run a script's __tostring, which may print again.
    lua::NativeCallDepth depth;
    if (depth.TooDeep()) return luaL_error(L, "%s", lua::kNativeStackOverflow);
    lua_getglobal(L, "tostring");
    for (int i = 1; i <= n; ++i) {
        // Copies tostring because lua_call consumes the function; the original stays on top of the
        // stack for the next argument.
        lua_pushvalue(L, -1);
        lua_pushvalue(L, i);
        lua_call(L, 1, 1);
        if (i > 1) text += level == 0 ? "\t" : " ";
        // A __tostring may return something that is neither string nor number; lua_tostring then
        // gives null and nothing is added.
        if (const char* s = lua_tostring(L, -1)) text += s;
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    switch (level) {
        case 2: engine::Debug::LogWarning(text); break;
        case 3: engine::Debug::LogError(text); break;
        default: engine::Debug::Log(text); break;
    }
    return 0;
}

// Expects the target table on top of the stack and leaves it there, so calls can follow one
// another.
void RegisterHostLog(lua_State* L, const char* name, int level) {
    lua_pushnumber(L, level);
    lua_pushcclosure(L, &HostLog, 1);
    lua_setfield(L, -2, name);
}

}  // namespace

std::string ClientConstScript::SetClientConst() {
    auto& launch = *CoreServices::Get().launch;
    std::string text;
    text += "MODULE_GAMECLIENT = true\n";
    text += "ENABLE_MULITYLANGUAGE = true\n";
    text += "ENABLE_MULITYLANGUAGE_NEW = true\n";
    text += "USE_NEW_CHANNEL = true\n";
    text += "USE_NEW_REIVEW_MODE = true\n";
    text += "USE_REIVEW_2D3DUI_COEXIST_MODE = true\n";
    // Only a flag of exactly 1 turns this on; 0 and 2 both write false.
    text += launch.GMViewFlag() == 1 ? "GM_GAMECLIENT = true\n" : "GM_GAMECLIENT = false\n";
    // When off, no line is written at all, so scripts see nil here rather than false.
    if (launch.IsOpenInternalPay()) text += "INTERNAL_PAY = true\n";
    text += "GAMECLIENT_OVERSEA = false\n";
    text += "GAMECLIENT_WINDOWS = false\n";
    text += "GAMECLIENT_ANALYTICS = true\n";
    text += "VERSION_2_0_0_OR_NEWER = true\n";
    text += "VERSION_2_0_1_OR_NEWER = true\n";
    engine::Debug::Log("Current Version: VERSION_2_0_1_OR_NEWER");
    return text;
}

LuaManager::~LuaManager() { Close(); }

LuaLooper* LuaManager::looper() const { return looper_.get(); }

// The order matters. The loader comes first because later steps add search paths and read files
// through it. The host text needs the log table from OpenLibs, and Main.lua may use the events
// that the host text defines. The looper comes last, so no beat reaches the scripts until Main has
// returned.
void LuaManager::InitStart() {
    try {
        loader_ = std::make_unique<LuaLoader>();
        if (const auto& folder = CoreServices::Get().scriptFolder) {
            // Development: scripts come from the content folder, not from the Lua bundles.
            loader_->beZip = false;
            std::string root = std::filesystem::absolute(*folder).lexically_normal().string();
            if (!root.ends_with('/')) root += '/';
            loader_->AddSearchPath(root + "?.lua", true);
        }
        state_ = std::make_unique<lua::LuaState>();
        InstallLuaFileLoader(state_->L());
        OpenLibs();
        OpenJsonModules();
        // The bridge's own base types (root object, text, delegates, lists, the engine's object
        // and routine types) are in place before the binder adds to their modules.
        lua::RegisterBaseTypes(*state_);
        // Drops whatever the registration left behind, so the binder starts on an empty stack.
        lua_settop(state_->L(), 0);
        if (auto& binder = CoreServices::Get().binder) binder(*state_);
        lua::DelegateFactory::Init(*state_);
        AddDataSearchPath();
        state_->DoString(HostLuaLibrary(), "OrbitEngine");
        StartMain();
        StartLooper();
    } catch (...) {
        // A half-made state is not left behind for the next try.
        Close();
        throw;
    }
}

void LuaManager::OpenLibs() {
    lua_State* L = state_->L();
    lua::RegisterPreloads(L);
    lua_getglobal(L, "_G");
    RegisterHostLog(L, "print", 0);
    lua_pop(L, 1);
    lua_newtable(L);
    RegisterHostLog(L, "Log", 1);
    RegisterHostLog(L, "LogWarning", 2);
    RegisterHostLog(L, "LogError", 3);
    // The host's Lua text picks this table up through debug.getregistry. The registry index is a
    // pseudo-index, so the table on the stack does not shift it.
    lua_setfield(L, LUA_REGISTRYINDEX, "orbit.hostlog");
}

// The native modules in the host's order, then cjson and cjson.safe in the loaded-module table.
void LuaManager::OpenJsonModules() { lua::OpenHostModules(state_->L()); }

// Builds the pattern for scripts in the data folder: a data path of "/data/" gives
// "/data/lua/?.lua". A relative path is refused, since it would depend on the working directory.
void LuaManager::AddDataSearchPath() {
    std::string path = Util::DataPath() + "lua";
    std::replace(path.begin(), path.end(), '\\', '/');
    if (path.empty() || path[0] != '/') {
        throw lua::LuaException("search path " + path + " is not rooted");
    }
    if (!path.ends_with('/')) path += '/';
    LuaFileUtils::Instance().AddSearchPath(path + "?.lua");
}

// Loads and runs one file found by the loader. It does not check for a state, so callers must have
// one.
void LuaManager::RunScript(const std::string& name) {
    auto bytes = LuaFileUtils::Instance().ReadFile(name);
    if (!bytes) {
        throw lua::LuaException("cannot open " + name + ": No such file or directory" +
                                LuaFileUtils::Instance().FindFileError(name));
    }
    lua_State* L = state_->L();
    // The "@" tells Lua that the chunk name is a file name, so errors read "Main.lua:1:". Both
    // "Main" and "Main.lua" give "@Main.lua".
    std::string chunk = "@" + (name.ends_with(".lua") ? name : name + ".lua");
    if (luaL_loadbuffer(L, bytes->data(), bytes->size(), chunk.c_str()) != 0) {
        // Copied before the pop, since Lua may free the string once it has left the stack.
        std::string msg = lua_tostring(L, -1);
        lua_pop(L, 1);
        throw lua::LuaException(msg);
    }
    state_->PCall(0, 0);
}

void LuaManager::StartMain() {
    // The constants run first, so that even the top level of Main.lua can read them.
    state_->DoString(ClientConstScript::SetClientConst(), "LuaState");
    RunScript("Main.lua");
    lua_State* L = state_->L();
    lua_getglobal(L, "Main");
    if (!lua_isfunction(L, -1)) {
        lua_pop(L, 1);
        throw lua::LuaException("attempt to call global 'Main' (a nil value)");
    }
    state_->PCall(0, 0);
}

// Reuses a looper already on the game object. Close takes the state from the looper but leaves the
// component in place, so a restart finds it here and gives it the new state.
void LuaManager::StartLooper() {
    LuaLooper* looper = gameObject()->GetComponent<LuaLooper>();
    if (looper == nullptr) looper = gameObject()->AddComponent<LuaLooper>();
    looper->SetState(state_.get());
    looper_ = looper;
}

void LuaManager::DoFile(const std::string& name) {
    if (!state_) return;
    RunScript(name);
}

void LuaManager::DoString(const std::string& chunk) {
    if (!state_) return;
    state_->DoString(chunk, "LuaState");
}

// Runs the module through Lua's own require and drops its return value; an error goes on to the
// caller.
void LuaManager::Require(const std::string& module) {
    if (!state_) return;
    lua_State* L = state_->L();
    lua_getglobal(L, "require");
    lua_pushlstring(L, module.data(), module.size());
    state_->PCall(1, 0);
}

// Calls a function by its dotted path, such as "Game.Sum". The result is none in four cases: no
// state, no such function, no return values, or an error, and only the error is logged. The stack
// height is saved first and restored on each way out.
std::optional<std::vector<LuaValue>> LuaManager::CallFunction(const std::string& name, const LuaArgs& args) {
    if (!state_) return std::nullopt;
    lua_State* L = state_->L();
    int top = lua_gettop(L);
    try {
        state_->PushPath(name);
        const bool found = lua_isfunction(L, -1);
        // Comes before the check for a missing function, so the watch hears of those calls too.
        if (Watch()) Watch()(name, args, found);
        if (!found) {
            lua_settop(L, top);
            return std::nullopt;
        }
        for (const auto& a : args) PushLuaValue(L, a);
        state_->PCall(static_cast<int>(args.size()), LUA_MULTRET);
        // The call has replaced the function and its arguments by the results, so what lies above
        // top is the return values. With top at 0, Game.Sum(2, 3) leaving 5 and "done" gives n =
        // 2, read from indices 1 and 2.
        int n = lua_gettop(L) - top;
        if (n <= 0) {
            lua_settop(L, top);
            return std::nullopt;
        }
        std::vector<LuaValue> results;
        for (int i = top + 1; i <= top + n; ++i) results.push_back(ReadLuaValue(L, i));
        lua_settop(L, top);
        return results;
    } catch (const std::exception& e) {
        // Tests the state again, so the stack is restored only if one is still open after the
        // failure.
        if (state_ && state_->L()) lua_settop(state_->L(), top);
        engine::Debug::LogException(e);
        return std::nullopt;
    }
}

void LuaManager::WatchCalls(CallWatch watch) { Watch() = std::move(watch); }

void LuaManager::LuaGC() {
    if (state_) lua_gc(state_->L(), LUA_GCCOLLECT, 0);
}

// Detaches the looper first, so no beat can reach a closing state, and releases the profiler table
// while the state it refers to still exists. The checks for null make a second call, or one after
// a failed start, harmless.
void LuaManager::Close() {
    if (LuaLooper* looper = looper_.get()) looper->Destroy();
    looper_ = nullptr;
    profiler_.Release();
    if (state_) {
        state_->Close();
        state_.reset();
        if (loader_) loader_->Dispose();
    }
    loader_.reset();
}

void LuaManager::AttachProfiler() {
    // A held profiler table means attached, so a second attach does not call start again.
    if (!state_ || profiler_) return;
    lua_State* L = state_->L();
    int top = lua_gettop(L);
    lua_getglobal(L, "require");
    lua_pushstring(L, "OrbitEngine.Profiler");
    state_->PCall(1, 1);
    profiler_ = lua::LuaTable(L, -1);
    lua_getfield(L, -1, "start");
    // Passes the module itself as the argument, as profiler:start() would in Lua.
    lua_pushvalue(L, -2);
    state_->PCall(1, 0);
    lua_settop(L, top);
}

void LuaManager::DetachProfiler() {
    if (!state_ || !profiler_) return;
    lua_State* L = state_->L();
    int top = lua_gettop(L);
    profiler_.Push(L);
    lua_getfield(L, -1, "stop");
    lua_pushvalue(L, -2);
    try {
        state_->PCall(1, 0);
    } catch (...) {
        // A failing stop still counts as detached: the table is released before the error goes on,
        // so a later attach can start anew.
        lua_settop(L, top);
        profiler_.Release();
        throw;
    }
    lua_settop(L, top);
    profiler_.Release();
}

// ---- looper

void LuaLooper::Beat(const char* function, std::initializer_list<double> args) {
    // Close leaves the component without a state, and the engine may go on calling it.
    if (state_ == nullptr || state_->IsClosed()) return;
    lua_State* L = state_->L();
    int top = lua_gettop(L);
    lua_getglobal(L, function);
    // A script may have removed or replaced the global; the beat is then skipped without a log
    // entry.
    if (!lua_isfunction(L, -1)) {
        lua_settop(L, top);
        return;
    }
    for (double a : args) lua_pushnumber(L, a);
    try {
        state_->PCall(static_cast<int>(args.size()), 0);
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
    }
    lua_settop(L, top);
}

// The names must match the global functions at the end of the host's Lua text.
void LuaLooper::Update() { Beat("Update", {engine::Time::deltaTime(), engine::Time::unscaledDeltaTime()}); }
void LuaLooper::LateUpdate() { Beat("LateUpdate", {}); }
void LuaLooper::FixedUpdate() { Beat("FixedUpdate", {engine::Time::fixedDeltaTime()}); }

// ---- host library

const std::string& HostLuaLibrary() {
    // A waiting coroutine is keyed by itself, so a new wait replaces its old one. advance first
    // gathers the due ones and then resumes them, because a resumed coroutine may wait again and
    // so change the table during pairs. With steps of 0.02, wait(0.5) is due after about 25
    // updates. "fixed" and "late" entries have no count and are due at the next such beat. Update
    // resumes coroutines before its event handlers, the other two beats after them. Event:Remove
    // searches from the end, so of two equal handlers the later one goes.
    static const std::string text = R"LUA(
local hostlog = debug.getregistry()["orbit.hostlog"]
if Debug == nil then
  Debug = { Log = hostlog.Log, LogWarning = hostlog.LogWarning, LogError = hostlog.LogError }
end

-- Multicast beat events: handlers run in order over a copy, each under its own error trap.
local Event = {}
Event.__index = Event
function Event.New(name) return setmetatable({ name = name, list = {} }, Event) end
function Event:Add(fn, obj) table.insert(self.list, { fn = fn, obj = obj }) end
function Event:Remove(fn, obj)
  for i = #self.list, 1, -1 do
    local h = self.list[i]
    if h.fn == fn and h.obj == obj then table.remove(self.list, i) return true end
  end
  return false
end
function Event:Count() return #self.list end
function Event:Call(...)
  local copy = {}
  for i, h in ipairs(self.list) do copy[i] = h end
  for _, h in ipairs(copy) do
    local ok, err
    if h.obj ~= nil then ok, err = xpcall(h.fn, debug.traceback, h.obj, ...)
    else ok, err = xpcall(h.fn, debug.traceback, ...) end
    if not ok then hostlog.LogError(self.name .. " handler failed: " .. tostring(err)) end
  end
end
OrbitEvent = Event

UpdateBeat = Event.New("UpdateBeat")
LateUpdateBeat = Event.New("LateUpdateBeat")
FixedUpdateBeat = Event.New("FixedUpdateBeat")

-- Script routines stepped by the beats.
local waiting = {}
local function resume(co, ...)
  local ok, err = coroutine.resume(co, ...)
  if not ok then hostlog.LogError("coroutine failed: " .. debug.traceback(co, tostring(err))) end
end
function coroutine.start(f, ...)
  local co = coroutine.create(f)
  resume(co, ...)
  return co
end
function coroutine.wait(seconds, co)
  co = co or coroutine.running()
  waiting[co] = { kind = "seconds", left = seconds }
  return coroutine.yield()
end
function coroutine.step(frames, co)
  co = co or coroutine.running()
  waiting[co] = { kind = "frames", left = frames or 1 }
  return coroutine.yield()
end
function coroutine.waitforfixedupdate(co)
  co = co or coroutine.running()
  waiting[co] = { kind = "fixed" }
  return coroutine.yield()
end
function coroutine.waitforendofframe(co)
  co = co or coroutine.running()
  waiting[co] = { kind = "late" }
  return coroutine.yield()
end
function coroutine.stop(co) waiting[co] = nil end

local function advance(kind, dt)
  local due = {}
  for co, w in pairs(waiting) do
    if w.kind == kind then
      if kind == "seconds" then w.left = w.left - dt
      elseif kind == "frames" then w.left = w.left - 1 end
      if (w.left or 0) <= 0 then due[#due + 1] = co end
    end
  end
  for _, co in ipairs(due) do
    waiting[co] = nil
    resume(co)
  end
end

function Update(deltaTime, unscaledDeltaTime)
  advance("seconds", deltaTime)
  advance("frames", 0)
  UpdateBeat:Call(deltaTime, unscaledDeltaTime)
end
function LateUpdate()
  LateUpdateBeat:Call()
  advance("late", 0)
end
function FixedUpdate(fixedDeltaTime)
  FixedUpdateBeat:Call(fixedDeltaTime)
  advance("fixed", 0)
end
)LUA";
    return text;
}

}  // namespace AppFramework
