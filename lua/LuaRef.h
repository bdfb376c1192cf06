#pragma once

#include <lua.hpp>

#include <memory>
#include <string>

#include "lua/LuaState.h"

namespace lua {

// A counted reference to a Lua function or table. Referencing a value that is already referenced
// yields the same reference id (identity-stable); each handle holds one count. Release() drops this
// handle's count at once; a released handle equals an empty one ("released equals missing").
class LuaRef {
public:
    LuaRef() = default;
    LuaRef(const LuaRef& o);
    LuaRef(LuaRef&& o) noexcept;
    LuaRef& operator=(const LuaRef& o);
    LuaRef& operator=(LuaRef&& o) noexcept;
    ~LuaRef() { Release(); }

    void Release();
    bool IsValid() const { return ref_ != LUA_NOREF && !core_.expired() && core_.lock()->L != nullptr; }
    explicit operator bool() const { return IsValid(); }
    int Reference() const { return ref_; }
    // Handles that refer to the same value are equal, and an empty or released handle equals none.
    bool operator==(const LuaRef& o) const { return ref_ == o.ref_; }

    // Pushes the value, or nil when empty or closed.
    void Push(lua_State* L) const;
    lua_State* State() const;
    // How many handles hold this reference (0 when empty).
    int RefCount() const;

protected:
    // Takes a reference to the value at `idx`, which must be a function or a table.
    LuaRef(lua_State* L, int idx);

private:
    std::weak_ptr<StateCore> core_;
    int ref_ = LUA_NOREF;
};

class LuaFunction : public LuaRef {
public:
    LuaFunction() = default;
    LuaFunction(lua_State* L, int idx) : LuaRef(L, idx) {}

    // Protected call with `nargs` arguments already pushed after PushForCall(); leaves `nresults`.
    // Throws LuaException (with the traceback and the last-error record) on failure, and when the
    // state has been closed ("the Lua function has been disposed").
    lua_State* PushForCall() const;
    void PCall(int nargs, int nresults) const;
};

class LuaTable : public LuaRef {
public:
    LuaTable() = default;
    LuaTable(lua_State* L, int idx) : LuaRef(L, idx) {}

    // Pushes t[key] (raw read).
    void PushField(const char* key) const;
};

}  // namespace lua
