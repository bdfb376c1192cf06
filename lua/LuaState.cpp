/*
 * Owns a Lua state, runs chunks in it and builds the tables through which scripts see C++ types.
 * Registration works on two pieces of shared state: scopes_, a stack of open modules, and
 * openTable_, the one class, library or enumeration being filled. Calls must nest as BeginModule,
 * BeginClass, the Reg calls, EndClass, EndModule, and a registered member goes to the open table
 * if there is one, else to the innermost module. Chunks go through PCall, which turns Lua errors
 * into LuaException. Other code finds the owner of a lua_State through From.
 */
#include "lua/LuaState.h"

#include <atomic>
#include <cstdlib>

#include "lua/ObjectBox.h"
#include "lua/RegistrationTrace.h"
#include "lua/Signature.h"
#include "lua/Stack.h"

namespace lua {

namespace {

char kStateKey;
// Counts closed states, so that From can tell when its cached answer is out of date.
std::atomic<std::uint64_t> g_closings{0};

#if defined(__SANITIZE_ADDRESS__)
#define ORBIT_LUA_HEAP_FROM_MALLOC 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORBIT_LUA_HEAP_FROM_MALLOC 1
#endif
#endif

#if defined(ORBIT_LUA_HEAP_FROM_MALLOC)
// Under AddressSanitizer the state's memory comes from malloc instead of LuaJIT's own mmap heap:
// the sanitizer then checks our reads of Lua strings and userdata for use after collection, and
// the leak checker can follow pointers held inside Lua objects (native modules' buffers).
void* MallocHeap(void*, void* block, size_t, size_t size) {
    // Lua's allocator contract uses size 0 to free a block. A null block with a size asks for new
    // memory, which realloc handles as malloc does.
    if (size == 0) {
        std::free(block);
        return nullptr;
    }
    return std::realloc(block, size);
}

lua_State* NewState() { return lua_newstate(MallocHeap, nullptr); }
#else
lua_State* NewState() { return luaL_newstate(); }
#endif

// Message handler of host-side protected calls: keeps the message and appends the traceback.
int Traceback(lua_State* L) {
    // lua_tostring accepts numbers as well as strings, so the branch below is for the remaining
    // values: an object with __tostring supplies its own text, and error({}) gives "(error object
    // is a table value)".
    const char* msg = lua_tostring(L, 1);
    if (msg == nullptr) {
        if (!lua_isnoneornil(L, 1) && luaL_callmeta(L, 1, "__tostring") && lua_isstring(L, -1)) {
            msg = lua_tostring(L, -1);
        } else {
            msg = lua_pushfstring(L, "(error object is a %s value)", luaL_typename(L, 1));
        }
    }
    // Level 1 starts the trace at the function that failed, leaving this handler out.
    luaL_traceback(L, L, msg, 1);
    return 1;
}

LuaException MakeException(std::string full, std::string inner) {
    std::string traceback;
    auto at = full.find("\nstack traceback:");
    // The + 1 skips the newline, so the traceback begins with "stack traceback:". The full text,
    // traceback included, stays the exception's message.
    if (at != std::string::npos) traceback = full.substr(at + 1);
    return LuaException(full, std::move(traceback), std::move(inner));
}

// Scripts reach a state only through the host's lookup object (content folder, later bundles):
// the interpreter's default paths (the current folder, the system's Lua folders, LUA_PATH and
// LUA_CPATH) would let a stray Main.lua or a system module run in their place.
void ClearModulePaths(lua_State* L) {
    lua_getglobal(L, "package");
    lua_pushstring(L, "");
    lua_setfield(L, -2, "path");
    lua_pushstring(L, "");
    lua_setfield(L, -2, "cpath");
    lua_pop(L, 1);
}

}  // namespace

LuaState::LuaState() : core_(std::make_shared<StateCore>()) {
    ProbeStackWindow();
    lua_State* L = NewState();
    if (L == nullptr) throw LuaException("cannot create Lua state");
    // The core is shared with the handles, which hold it weakly. Setting L here opens the state
    // for them, and Close sets it back to null.
    core_->L = L;
    core_->owner = this;
    luaL_openlibs(L);
    ClearModulePaths(L);
    // The registry is common to the main thread and its coroutines, so From finds this object from
    // either.
    lua_pushlightuserdata(L, &kStateKey);
    lua_pushlightuserdata(L, this);
    lua_rawset(L, LUA_REGISTRYINDEX);
    InstallObjectSupport(L);
    core_->objectCacheRef = RefObjectCache(L);
}

LuaState::~LuaState() { Close(); }

LuaState* LuaState::From(lua_State* L) {
    // The one-entry cache is valid only while no state has closed since it was filled: a closed
    // state's lua_State address may be handed to the next state made.
    thread_local lua_State* lastL = nullptr;
    thread_local LuaState* lastState = nullptr;
    thread_local std::uint64_t lastClosings = 0;
    std::uint64_t closings = g_closings.load(std::memory_order_acquire);
    // A null answer is not served from the cache, so a lua_State without an owner is looked up
    // again on each call.
    if (L == lastL && lastState != nullptr && closings == lastClosings) return lastState;
    lua_pushlightuserdata(L, &kStateKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    auto* state = static_cast<LuaState*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    lastL = L;
    lastState = state;
    lastClosings = closings;
    return state;
}

void LuaState::Close() {
    // Makes a second close do nothing, which the destructor relies on after an explicit Close.
    if (core_->L == nullptr) return;
    lua_State* L = core_->L;
    for (auto& scope : scopes_) luaL_unref(L, LUA_REGISTRYINDEX, scope.ref);
    scopes_.clear();
    // Handles that outlive the state see it closed before the finalizers run.
    core_->L = nullptr;
    core_->refCounts.clear();
    lua_close(L);
    // Counted after lua_close, not before: a finalizer that called From would otherwise refill the
    // cache under the new count, and the entry would pass as valid for the next state at this
    // address.
    g_closings.fetch_add(1, std::memory_order_acq_rel);
}

// Expects the function and then its arguments on top of the main stack. On success they are
// replaced by the results; on failure they are gone and nothing is left in their place.
void LuaState::PCall(int nargs, int nresults) {
    lua_State* L = core_->L;
    NativeCallDepth depth;
    if (depth.TooDeep()) {
        // Removes the function and its arguments, so this early exit leaves the stack like a
        // failed call does.
        lua_pop(L, nargs + 1);
        throw LuaException(kNativeStackOverflow);
    }
    ClearLastError();
    // The index of the function. With 3 values on the stack and 2 arguments it is 1; the handler
    // goes in at 1 and moves the function to 2, and once the handler is removed the results start
    // at 1.
    int base = lua_gettop(L) - nargs;
    lua_pushcfunction(L, Traceback);
    lua_insert(L, base);
    int rc = lua_pcall(L, nargs, nresults, base);
    lua_remove(L, base);
    if (rc != 0) {
        // Copied into a string before the pop, after which Lua may collect the original.
        std::string full = lua_tostring(L, -1) ? lua_tostring(L, -1) : "error";
        lua_pop(L, 1);
        throw MakeException(std::move(full), lastError_);
    }
}

void LuaState::DoString(std::string_view chunk, const std::string& chunkName) {
    lua_State* L = core_->L;
    // A chunk that does not compile leaves its message on the stack and never reaches PCall, so
    // this exception carries no traceback.
    if (luaL_loadbuffer(L, chunk.data(), chunk.size(), chunkName.c_str()) != 0) {
        std::string msg = lua_tostring(L, -1);
        lua_pop(L, 1);
        throw LuaException(msg);
    }
    PCall(0, 0);
}

void LuaState::DoFile(const std::string& path) {
    lua_State* L = core_->L;
    if (luaL_loadfile(L, path.c_str()) != 0) {
        std::string msg = lua_tostring(L, -1);
        lua_pop(L, 1);
        throw LuaException(msg);
    }
    PCall(0, 0);
}

// Pushes exactly one value, nil when the path breaks off. For "a.b" the first round reads "a" from
// the globals and sets start to 2, the second reads "b" and sets it to 4, past the length of 3.
// The reads are raw, so no __index runs.
void LuaState::PushPath(lua_State* L, std::string_view path) {
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    size_t start = 0;
    while (start <= path.size()) {
        size_t dot = path.find('.', start);
        if (dot == std::string_view::npos) dot = path.size();
        if (!lua_istable(L, -1)) {
            lua_pop(L, 1);
            lua_pushnil(L);
            return;
        }
        lua_pushlstring(L, path.data() + start, dot - start);
        lua_rawget(L, -2);
        lua_remove(L, -2);
        start = dot + 1;
    }
}

// --- Registration ---------------------------------------------------------------------------------

RegistrationTrace::RegistrationTrace() {
    // When this throws, the destructor of the failed object does not run, so the recording already
    // under way keeps its place in current_.
    if (current_ != nullptr) throw std::logic_error("a registration trace is already recording on this thread");
    current_ = this;
}

RegistrationTrace::~RegistrationTrace() { current_ = nullptr; }

std::string RegistrationTrace::BaseName(const Event& e) {
    if (e.base == nullptr) return {};
    // BeginTable fills in fullName, so a base that has not been registered yet is reported by its
    // short name.
    return std::string(e.base->fullName.empty() ? e.base->name : e.base->fullName);
}

const char* RegistrationTrace::KindName(Kind kind) {
    switch (kind) {
        case Kind::OpenModule: return "open";
        case Kind::CloseModule: return "close";
        case Kind::Class: return "class";
        case Kind::StaticLibrary: return "static";
        case Kind::Enumeration: return "enum";
        case Kind::Constructor: return "constructor";
    }
    return "?";
}

std::string LuaState::CurrentModuleName() const { return scopes_.empty() ? "" : scopes_.back().name; }

// Needs an open module, since back() on an empty vector is undefined; the callers check scopes_
// first or run behind RequireModule.
void LuaState::PushScope() const { lua_rawgeti(core_->L, LUA_REGISTRYINDEX, scopes_.back().ref); }

void LuaState::BeginModule(const char* name) {
    lua_State* L = core_->L;
    // The globals table counts as a module with an empty name, so names below it get no leading
    // dot: "System" stays "System", and "IO" opened inside it becomes "System.IO".
    if (name == nullptr || *name == '\0') {
        lua_pushvalue(L, LUA_GLOBALSINDEX);
        scopes_.push_back({luaL_ref(L, LUA_REGISTRYINDEX), ""});
        RegistrationTrace::Record(RegistrationTrace::Kind::OpenModule, "");
        return;
    }
    if (scopes_.empty()) {
        lua_settop(L, 0);
        throw LuaException("create table " + std::string(name) + " fail");
    }
    PushScope();
    lua_pushstring(L, name);
    lua_rawget(L, -2);
    // An existing table is opened again with its members kept; a missing one is created and stored
    // in its parent.
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_pushstring(L, name);
        lua_pushvalue(L, -2);
        lua_rawset(L, -4);
    } else if (!lua_istable(L, -1)) {
        lua_settop(L, 0);
        throw LuaException("create table " + std::string(name) + " fail");
    }
    std::string full = scopes_.back().name.empty() ? name : scopes_.back().name + "." + name;
    // luaL_ref pops the module's table, which leaves the parent for the pop below.
    scopes_.push_back({luaL_ref(L, LUA_REGISTRYINDEX), std::move(full)});
    lua_pop(L, 1);
    RegistrationTrace::Record(RegistrationTrace::Kind::OpenModule, scopes_.back().name);
}

void LuaState::EndModule() {
    if (scopes_.empty()) throw LuaException("EndModule without an open module");
    // Recorded before the pop, while the scope still has its name.
    RegistrationTrace::Record(RegistrationTrace::Kind::CloseModule, scopes_.back().name);
    luaL_unref(core_->L, LUA_REGISTRYINDEX, scopes_.back().ref);
    scopes_.pop_back();
}

void LuaState::RequireModule(const char* what, const char* name) const {
    if (scopes_.empty()) {
        throw LuaException(std::string("a module must be opened before registering ") + what + " " +
                           (name ? name : ""));
    }
}

// Class tables sit in the registry under the address of their node. The table is pushed only when
// the result is true; otherwise the stack is unchanged.
bool LuaState::PushClassTable(lua_State* L, const ClassNode* node) {
    lua_pushlightuserdata(L, const_cast<ClassNode*>(node));
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_istable(L, -1)) return true;
    lua_pop(L, 1);
    return false;
}

// May run before the type itself is registered, for instance when a derived class names its base.
// BeginTable later finds this same table, so links made to it in the meantime hold.
void LuaState::PushOrCreateClassTable(lua_State* L, const ClassNode* node) {
    if (PushClassTable(L, node)) return;
    lua_newtable(L);
    PushSharedIndex(L);
    lua_setfield(L, -2, "__index");
    PushSharedNewIndex(L);
    lua_setfield(L, -2, "__newindex");
    PushSharedEq(L);
    lua_setfield(L, -2, "__eq");
    PushSharedGc(L);
    lua_setfield(L, -2, "__gc");
    PushSharedToString(L);
    lua_setfield(L, -2, "__tostring");
    lua_newtable(L);
    lua_setfield(L, -2, ".get");
    lua_newtable(L);
    lua_setfield(L, -2, ".set");
    lua_pushstring(L, node->fullName.empty() ? node->name.data() : node->fullName.data());
    lua_setfield(L, -2, ".name");
    // Static members are reached through the class table itself.
    lua_pushvalue(L, -1);
    lua_setmetatable(L, -2);
    lua_pushlightuserdata(L, const_cast<ClassNode*>(node));
    lua_pushvalue(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

void LuaState::BeginTable(const char* name, const ClassNode* node, const ClassNode* base, bool isClass) {
    lua_State* L = core_->L;
    // The names are written back to the shared node, where other code reads them for its messages
    // and for the trace.
    auto& n = const_cast<ClassNode&>(*node);
    n.name = InternName(name);
    const std::string& module = scopes_.back().name;
    n.fullName = module.empty() ? n.name : InternName(module + "." + std::string(n.name));
    PushOrCreateClassTable(node);
    int t = lua_gettop(L);
    lua_pushstring(L, n.fullName.data());
    lua_setfield(L, t, ".name");
    // Only engine objects compare by the engine's equality (two destroyed ones are equal); other
    // objects are equal when they are the same userdata. A static library has no objects to print.
    // Raw sets: the table is its own metatable and its __newindex refuses unknown fields.
    lua_pushstring(L, "__eq");
    if (isClass && node->engineObject)
        PushSharedEq(L);
    else
        lua_pushnil(L);
    lua_rawset(L, t);
    lua_pushstring(L, "__tostring");
    if (isClass || node->isEnum)
        PushSharedToString(L);
    else
        lua_pushnil(L);
    lua_rawset(L, t);
    if (isClass && base != nullptr) {
        PushOrCreateClassTable(base);
        LinkDerived(L, t, -1);
        lua_setfield(L, t, ".base");
    }
    // A module opened under this name before the class keeps its members.
    PushScope();
    lua_pushstring(L, name);
    lua_rawget(L, -2);
    // Registering a class again finds this same table under the name, and there is nothing to
    // copy.
    if (lua_istable(L, -1) && !lua_rawequal(L, -1, t)) {
        lua_pushnil(L);
        while (lua_next(L, -2) != 0) {
            // lua_next needs the key to stay on the stack. Key, value becomes key, key, value, and
            // lua_rawset consumes the upper two, leaving one key for the next round.
            lua_pushvalue(L, -2);
            lua_insert(L, -2);
            lua_rawset(L, t);
        }
    }
    lua_pop(L, 1);
    lua_pushstring(L, name);
    lua_pushvalue(L, t);
    lua_rawset(L, -3);
    lua_pop(L, 1);
    // Pops the table and leaves the stack as it was on entry. An earlier openTable_ is
    // overwritten, so the previous table has to be closed first.
    openTable_ = luaL_ref(L, LUA_REGISTRYINDEX);
}

void LuaState::BeginClass(const ClassNode* node, const ClassNode* base, const char* luaName) {
    RequireModule("class", luaName);
    BeginTable(luaName ? luaName : node->name.data(), node, base, true);
    RegistrationTrace::Record(RegistrationTrace::Kind::Class, node->fullName, base);
}

void LuaState::EndClass() {
    if (openTable_ != LUA_NOREF) {
        lua_rawgeti(core_->L, LUA_REGISTRYINDEX, openTable_);
        // Runs when the members are in place, so that the lookups are refreshed from the finished
        // table.
        RefreshClassLookups(core_->L, -1);
        lua_pop(core_->L, 1);
    }
    // luaL_unref ignores LUA_NOREF, so this does nothing when no table is open.
    luaL_unref(core_->L, LUA_REGISTRYINDEX, openTable_);
    openTable_ = LUA_NOREF;
}

void LuaState::BeginStaticLibs(const char* name) {
    RequireModule("static library", name);
    // A library has no C++ type; its table is keyed by a node owned by this state.
    auto& node = libraryNodes_[CurrentModuleName() + "." + name];
    if (!node) node = std::make_unique<ClassNode>();
    BeginTable(name, node.get(), nullptr, false);
    RegistrationTrace::Record(RegistrationTrace::Kind::StaticLibrary, node->fullName);
}

void LuaState::EndStaticLibs() { EndClass(); }

void LuaState::BeginEnum(const ClassNode* node) {
    RequireModule("enumeration", node->name.data());
    // Set before BeginTable, which gives the table its __tostring on the strength of this flag.
    const_cast<ClassNode*>(node)->isEnum = true;
    BeginTable(node->name.data(), node, nullptr, false);
    RegistrationTrace::Record(RegistrationTrace::Kind::Enumeration, node->fullName);
    lua_State* L = core_->L;
    lua_rawgeti(L, LUA_REGISTRYINDEX, openTable_);
    // Both tables are new each time, so opening an enumeration again drops its earlier entries.
    // RegEnumMember fills `.names`, from number to member name.
    lua_newtable(L);
    lua_setfield(L, -2, ".values");
    lua_newtable(L);
    lua_setfield(L, -2, ".names");
    lua_pop(L, 1);
}

void LuaState::EndEnum() { EndClass(); }

// Pushes the table that receives the next member. An open class, library or enumeration takes
// precedence over the module around it.
void LuaState::PushTarget() const {
    lua_State* L = core_->L;
    if (openTable_ != LUA_NOREF) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, openTable_);
    } else {
        if (scopes_.empty()) throw LuaException("a module must be opened before registering functions");
        PushScope();
    }
}

std::string LuaState::TargetName() const {
    lua_State* L = core_->L;
    PushTarget();
    std::string name;
    if (openTable_ != LUA_NOREF) {
        lua_getfield(L, -1, ".name");
        // The text belongs to Lua, so it is copied before the value is popped.
        name = lua_tostring(L, -1) ? lua_tostring(L, -1) : "";
        lua_pop(L, 1);
    } else {
        name = CurrentModuleName();
    }
    lua_pop(L, 1);
    return name;
}

// Gives the function two upvalues, the full name and then the short one. Working out the full name
// leaves the stack balanced, so the table and key a caller has already pushed keep their positions
// below the closure.
void LuaState::PushNamedClosure(const char* name, lua_CFunction fn) const {
    const std::string full = MemberName(name);
    lua_pushstring(core_->L, full.c_str());
    lua_pushstring(core_->L, name);
    lua_pushcclosure(core_->L, fn, 2);
}

void LuaState::RegFunction(const char* name, lua_CFunction fn, ArgNames argNames) {
    lua_State* L = core_->L;
    PushTarget();
    lua_pushstring(L, name);
    PushNamedClosure(name, fn);
    // A raw set, because a class table is its own metatable and its __newindex would otherwise
    // step in for a new name.
    lua_rawset(L, -3);
    lua_pop(L, 1);
    if (argNames.size() != 0) FileArgumentNames(MemberName(name), argNames);
}

// "AddListener" in the open class System.Button gives "System.Button.AddListener"; at the top
// level the name stands alone.
std::string LuaState::MemberName(const char* name) const {
    const std::string owner = TargetName();
    return owner.empty() ? name : owner + "." + name;
}

void LuaState::Describe(std::string_view text) {
    if (openTable_ == LUA_NOREF) throw LuaException("a class must be open to describe it");
    FileTableDescription(TargetName(), text);
}

void LuaState::RegConstructor(const char* name, lua_CFunction fn) {
    RegFunction(name, fn);
    // Traced only outside a class, where the constructor is a function of the module: "Action_int"
    // in System is recorded as "System.Action_int".
    if (RegistrationTrace::On() && openTable_ == LUA_NOREF) {
        const std::string& module = CurrentModuleName();
        RegistrationTrace::Record(RegistrationTrace::Kind::Constructor, module.empty() ? name : module + "." + name);
    }
}

void LuaState::RegVar(const char* name, lua_CFunction getter, lua_CFunction setter, ArgNames callbackArgs) {
    lua_State* L = core_->L;
    if (openTable_ == LUA_NOREF) throw LuaException("a class must be open to register variable " + std::string(name));
    PushTarget();
    const char* slots[2] = {".get", ".set"};
    lua_CFunction fns[2] = {getter, setter};
    for (int i = 0; i < 2; ++i) {
        // A null accessor adds no entry to its slot, and one from an earlier registration stays.
        if (fns[i] == nullptr) continue;
        lua_getfield(L, -1, slots[i]);
        lua_pushstring(L, name);
        PushNamedClosure(name, fns[i]);
        lua_rawset(L, -3);
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    if (callbackArgs.size() != 0) FileArgumentNames(MemberName(name), callbackArgs);
}

void LuaState::RegEnumMember(const char* name, std::int64_t value, lua_CFunction getter) {
    lua_State* L = core_->L;
    PushTarget();
    lua_getfield(L, -1, ".get");
    lua_pushstring(L, name);
    lua_pushstring(L, name);
    // The getter reads the value from its second upvalue. Numbers here are doubles, so values
    // beyond 2^53 in magnitude may be rounded.
    lua_pushnumber(L, static_cast<lua_Number>(value));
    lua_pushcclosure(L, getter, 2);
    lua_rawset(L, -3);
    lua_pop(L, 1);
    lua_getfield(L, -1, ".names");
    lua_pushnumber(L, static_cast<lua_Number>(value));
    lua_pushstring(L, name);
    // When two members share a value, the one registered last gives the number its name, while
    // both stay readable through `.get`.
    lua_rawset(L, -3);
    lua_pop(L, 2);
}

// Stores the value itself in the target table, so reading it from a script runs no getter.
void LuaState::RegConstant(const char* name, double value) {
    PushTarget();
    lua_pushstring(core_->L, name);
    lua_pushnumber(core_->L, value);
    lua_rawset(core_->L, -3);
    lua_pop(core_->L, 1);
}

// Kept apart from the number form so that scripts get a real boolean: false passed as 0 would
// count as true in Lua.
void LuaState::RegConstant(const char* name, bool value) {
    PushTarget();
    lua_pushstring(core_->L, name);
    lua_pushboolean(core_->L, value);
    lua_rawset(core_->L, -3);
    lua_pop(core_->L, 1);
}

}  // namespace lua
