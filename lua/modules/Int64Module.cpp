/*
 * Gives Lua a table for making, converting and comparing 64-bit integers. Arguments that must be
 * integers pass through one shared reader, so plain numbers and decimal text work beside int64
 * objects.
 */
#include "lua/Int64.h"
#include "lua/modules/NativeModules.h"

namespace {

std::int64_t Arg(lua_State* L, int idx) { return lua::CheckInt64(L, idx); }

// int64.new(number | decimal string | int64)
int New(lua_State* L) {
    // An absent or nil argument gives zero instead of reaching the check in Arg.
    lua::PushInt64(L, lua_isnoneornil(L, 1) ? 0 : Arg(L, 1));
    return 1;
}

// Nearest double; exact up to 2^53.
int ToNumber(lua_State* L) {
    lua_pushnumber(L, static_cast<lua_Number>(Arg(L, 1)));
    return 1;
}


int Equals(lua_State* L) {
    lua_pushboolean(L, Arg(L, 1) == Arg(L, 2));
    return 1;
}

// -1, 0 or 1; compares int64 objects with plain numbers, which Lua's operators cannot.
int Compare(lua_State* L) {
    std::int64_t a = Arg(L, 1), b = Arg(L, 2);
    lua_pushinteger(L, a < b ? -1 : (a > b ? 1 : 0));
    return 1;
}

int Is(lua_State* L) {
    lua_pushboolean(L, lua::IsInt64(L, 1));
    return 1;
}

}  // namespace

extern "C" int luaopen_int64(lua_State* L) {
    const luaL_Reg fns[] = {{"new", New},         {"tonumber", ToNumber}, {"tostring", lua::Int64ToString},
                            {"equals", Equals},   {"compare", Compare},   {"isint64", Is},
                            {nullptr, nullptr}};
    luaL_register(L, "int64", fns);
    // The registered table is on top of the stack, so after each push it sits at -2, where
    // setfield expects it.
    lua::PushInt64(L, INT64_MAX);
    lua_setfield(L, -2, "max");
    lua::PushInt64(L, INT64_MIN);
    lua_setfield(L, -2, "min");
    return 1;
}
