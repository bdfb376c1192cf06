#pragma once

#include <lua.hpp>

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace lua {

struct ClassNode;
class LuaState;

// Argument names a registration gives for the script reference (lua/Signature.h keeps them).
using ArgNames = std::initializer_list<std::string_view>;

// A script error seen from C++: the Lua message (with its traceback) and, when the error was raised
// by a bound function, the error that function caught (the last-error record).
class LuaException : public std::runtime_error {
public:
    LuaException(const std::string& message, std::string traceback = {}, std::string inner = {})
        : std::runtime_error(message), traceback_(std::move(traceback)), inner_(std::move(inner)) {}
    const std::string& traceback() const { return traceback_; }
    // Message of the error a wrapper function caught and turned into this Lua error; empty if none.
    const std::string& inner() const { return inner_; }

private:
    std::string traceback_;
    std::string inner_;
};

// Counts, per thread, the calls from native code back into Lua that are running: each holds C stack
// frames, so a script recursing through the bridge (a function that calls itself through a bound
// function) would overflow the C stack long before Lua's own limit. Past kLimit the call is refused
// with a "stack overflow" error instead.
class NativeCallDepth {
public:
    static constexpr int kLimit = 180;
    NativeCallDepth() { ++depth_; }
    ~NativeCallDepth() { --depth_; }
    NativeCallDepth(const NativeCallDepth&) = delete;
    NativeCallDepth& operator=(const NativeCallDepth&) = delete;
    bool TooDeep() const { return depth_ > kLimit; }
    static int Current() { return depth_; }

private:
    static inline thread_local int depth_ = 0;
};

inline constexpr const char* kNativeStackOverflow = "stack overflow (calls from native code nested too deep)";

// State shared by the LuaState and every reference handle, so a handle can outlive the state and
// still tell that it has been closed.
struct StateCore {
    lua_State* L = nullptr;
    LuaState* owner = nullptr;
    // Reference id -> number of live handles; identity of a referenced value -> its id.
    std::unordered_map<int, int> refCounts;
    // Registry reference of the object identity cache: an array slot is reached faster than a key.
    int objectCacheRef = LUA_NOREF;
};

// One Lua state: the interpreter, its module/class registration primitives and its host-side calls.
class LuaState {
public:
    LuaState();
    ~LuaState();
    LuaState(const LuaState&) = delete;
    LuaState& operator=(const LuaState&) = delete;

    lua_State* L() const { return core_->L; }
    const std::shared_ptr<StateCore>& core() const { return core_; }
    // The LuaState that owns `L`, or null for a state not made here.
    static LuaState* From(lua_State* L);

    // Host-side protected calls. Failures throw LuaException carrying the traceback and the
    // last-error record.
    void DoString(std::string_view chunk, const std::string& chunkName = "LuaState");
    void DoFile(const std::string& path);
    // Calls the value at the top of the stack below `nargs` arguments; leaves `nresults` values.
    void PCall(int nargs, int nresults);
    // The value of a global path such as "a.b.c" pushed (nil when any step is missing), onto `L`
    // (a thread of this state; the main one when not given).
    void PushPath(std::string_view path) { PushPath(core_->L, path); }
    void PushPath(lua_State* L, std::string_view path);
    void Close();
    bool IsClosed() const { return core_->L == nullptr; }

    // Last error a wrapper function caught before it raised the Lua error.
    const std::string& LastError() const { return lastError_; }
    void SetLastError(std::string message) { lastError_ = std::move(message); }
    void ClearLastError() { lastError_.clear(); }

    // --- Registration primitives -----------------------------------------------------------------
    // Opens a module in the current scope (null/empty name: the global table). Reuses a table that
    // the scope already holds under the name.
    void BeginModule(const char* name);
    void EndModule();
    // Class table of `node` (created on first mention, filled in place later) linked to `base`.
    void BeginClass(const ClassNode* node, const ClassNode* base, const char* luaName = nullptr);
    void EndClass();
    void BeginStaticLibs(const char* name);
    void EndStaticLibs();
    void BeginEnum(const ClassNode* node);
    void EndEnum();
    // `argNames` name the function's arguments for the script reference, in order (a callback
    // argument may name its callback's: "onDone(ok, text)"; ";" separates the lists of an
    // overload's signatures when they differ in meaning); nothing a call reads.
    void RegFunction(const char* name, lua_CFunction fn, ArgNames argNames = {});
    // A delegate constructor: one of the open class's functions, or a registration of its own in
    // the current module.
    void RegConstructor(const char* name, lua_CFunction fn);
    // `callbackArgs`: for a variable that holds a callback, the names of the callback's arguments.
    void RegVar(const char* name, lua_CFunction getter, lua_CFunction setter, ArgNames callbackArgs = {});
    // What the open class, library or enumeration is for, for the script reference.
    void Describe(std::string_view text);
    void RegConstant(const char* name, double value);
    void RegConstant(const char* name, bool value);
    // Read-only member of the open enumeration; `getter` reads the value from upvalue 2.
    void RegEnumMember(const char* name, std::int64_t value, lua_CFunction getter);
    // Dotted Lua name of the current scope ("" at global scope).
    std::string CurrentModuleName() const;

    // Class table of a registered type pushed; returns false (pushing nothing) when it has none.
    // A call pushes onto the thread it runs on (a coroutine's own stack), registration onto the
    // main one.
    bool PushClassTable(const ClassNode* node) { return PushClassTable(core_->L, node); }
    bool PushClassTable(lua_State* L, const ClassNode* node);
    // Creates the class table when missing; always pushes it.
    void PushOrCreateClassTable(const ClassNode* node) { PushOrCreateClassTable(core_->L, node); }
    void PushOrCreateClassTable(lua_State* L, const ClassNode* node);

private:
    void PushScope() const;
    void BeginTable(const char* name, const ClassNode* node, const ClassNode* base, bool isClass);
    void RequireModule(const char* what, const char* name) const;
    void PushTarget() const;
    std::string TargetName() const;
    // Registered functions carry their full Lua name (upvalue 1) and short name (upvalue 2),
    // read only when they report an error.
    void PushNamedClosure(const char* name, lua_CFunction fn) const;
    // "Owner.name" of a member of the open table or scope.
    std::string MemberName(const char* name) const;

    std::shared_ptr<StateCore> core_;
    std::string lastError_;
    struct Scope {
        int ref;           // registry reference of the scope table
        std::string name;  // full dotted name
    };
    std::vector<Scope> scopes_;
    int openTable_ = LUA_NOREF;  // class, library or enum being filled
    std::unordered_map<std::string, std::unique_ptr<ClassNode>> libraryNodes_;
};

// Registry keys of the bridge's own tables.
namespace keys {
inline constexpr const char* kObjectCache = "orbit.objects";  // weak-valued: address -> userdata
inline constexpr const char* kSharedEq = "orbit.eq";
}  // namespace keys

}  // namespace lua
