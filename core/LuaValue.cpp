#include "core/LuaValue.h"

#include "lua/Int64.h"

namespace AppFramework {

void PushLuaValue(lua_State* L, const LuaValue& value) {
    std::visit(
        [L](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>) lua_pushnil(L);
            else if constexpr (std::is_same_v<V, bool>) lua_pushboolean(L, v);
            else if constexpr (std::is_same_v<V, double>) lua_pushnumber(L, v);
            else if constexpr (std::is_same_v<V, std::int64_t>) lua::PushWholeNumber(L, v);
            else if constexpr (std::is_same_v<V, std::string>) lua_pushlstring(L, v.data(), v.size());
            else if constexpr (std::is_same_v<V, LuaPusher>) {
                if (v.push) v.push(L);
                else lua_pushnil(L);
            } else v.Push(L);
        },
        value);
}

LuaValue LuaInt64(std::int64_t value) {
    return LuaPusher{[value](lua_State* L) { lua::PushInt64(L, value); }};
}

void CallLuaFunction(const lua::LuaFunction& fn, const LuaArgs& args) {
    if (!fn) return;
    lua_State* L = fn.PushForCall();
    int top = lua_gettop(L) - 1;
    for (const auto& a : args) PushLuaValue(L, a);
    try {
        fn.PCall(static_cast<int>(args.size()), 0);
    } catch (...) {
        lua_settop(L, top);
        throw;
    }
    lua_settop(L, top);
}

LuaValue ReadLuaValue(lua_State* L, int idx) {
    switch (lua_type(L, idx)) {
        case LUA_TBOOLEAN: return static_cast<bool>(lua_toboolean(L, idx));
        case LUA_TNUMBER: return static_cast<double>(lua_tonumber(L, idx));
        case LUA_TSTRING: {
            std::size_t n = 0;
            const char* s = lua_tolstring(L, idx, &n);
            return std::string(s, n);
        }
        case LUA_TTABLE: return lua::LuaTable(L, idx);
        case LUA_TFUNCTION: return lua::LuaFunction(L, idx);
        default:
            // A script's int64 object stays one when it is handed on to another script call.
            if (lua::IsInt64(L, idx)) return LuaInt64(lua::ReadInt64(L, idx));
            return std::monostate{};
    }
}

}  // namespace AppFramework
