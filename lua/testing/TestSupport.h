#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "lua/LuaState.h"

namespace lua::testing {

// Runs a chunk and returns the text of its single result.
inline std::string Eval(LuaState& state, const std::string& chunk) {
    lua_State* L = state.L();
    int top = lua_gettop(L);
    if (luaL_loadstring(L, chunk.c_str()) != 0) {
        std::string msg = lua_tostring(L, -1);
        lua_settop(L, top);
        throw LuaException(msg);
    }
    state.PCall(0, 1);
    lua_getglobal(L, "tostring");
    lua_insert(L, -2);
    lua_call(L, 1, 1);
    std::string out = lua_tostring(L, -1);
    lua_settop(L, top);
    return out;
}

// Message of the error a chunk raises, caught by a Lua pcall.
inline std::string ErrorOf(LuaState& state, const std::string& chunk) {
    return Eval(state, "local ok, e = pcall(function() " + chunk + " end) return ok and 'no error' or tostring(e)");
}

}  // namespace lua::testing
