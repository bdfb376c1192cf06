/*
 * Moves values between the Lua stack and native lists. One routine gathers a call's trailing
 * arguments, keeping objects as closures that push them again on the state that asks; the other
 * packs call results into a single Lua table.
 */
#include "bindings/api/WrapSupport.h"

namespace bindings {

AppFramework::LuaArgs ArgsFrom(lua_State* L, int first) {
    AppFramework::LuaArgs args;
    for (int i = first; i <= lua_gettop(L); ++i) {
        if (lua_type(L, i) == LUA_TUSERDATA || lua_type(L, i) == LUA_TLIGHTUSERDATA) {
            // Objects ride in a one-element table, so the reference is released with the value.
            lua_createtable(L, 1, 0);
            lua_pushvalue(L, i);
            lua_rawseti(L, -2, 1);
            // Takes its reference by stack index, so it must exist before the pop below removes
            // the table.
            lua::LuaTable holder(L, lua_gettop(L));
            lua_pop(L, 1);
            args.push_back(AppFramework::LuaPusher{[holder](lua_State* S) {
                holder.Push(S);
                lua_rawgeti(S, -1, 1);
                lua_remove(S, -2);
            }});
        } else {
            args.push_back(AppFramework::ReadLuaValue(L, i));
        }
    }
    return args;
}

int PushResults(lua_State* L, const std::optional<std::vector<AppFramework::LuaValue>>& results) {
    // A missing list gives nil, while a present but empty one gives an empty table; either way one
    // value is returned.
    if (!results) {
        lua_pushnil(L);
        return 1;
    }
    lua_createtable(L, static_cast<int>(results->size()), 0);
    for (std::size_t i = 0; i < results->size(); ++i) {
        AppFramework::PushLuaValue(L, (*results)[i]);
        // Lua arrays start at 1, so result 0 lands in slot 1.
        lua_rawseti(L, -2, static_cast<int>(i + 1));
    }
    return 1;
}

}  // namespace bindings
