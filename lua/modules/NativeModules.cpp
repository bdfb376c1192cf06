/*
 * Makes the native modules reachable from Lua, either at once or on the first require. One static
 * table of names and openers drives both ways. Preloading just stores the openers, while host
 * opening runs some of them and records their results in the registry's loaded table, which
 * require consults before package.preload.
 */
#include "lua/modules/NativeModules.h"

#include <string_view>

namespace lua {

namespace {

struct Module {
    const char* name;
    lua_CFunction open;
};

constexpr Module kModules[] = {
    {"pb", luaopen_pb},         {"lpeg", luaopen_lpeg},         {"bit", luaopen_bit},
    {"socket.core", luaopen_socket_core}, {"protobuf.c", luaopen_protobuf_c}, {"cjson", luaopen_cjson},
    {"cjson.safe", luaopen_cjson_safe},   {"mime.core", luaopen_mime_core},   {"struct", luaopen_struct},
    {"int64", luaopen_int64},
};

void PushLoaded(lua_State* L) {
    lua_getfield(L, LUA_REGISTRYINDEX, "_LOADED");
}

// Calls an opener with its module name and records its table as loaded.
void Open(lua_State* L, const char* name, lua_CFunction open) {
    lua_pushcfunction(L, open);
    lua_pushstring(L, name);
    lua_call(L, 1, 1);
    PushLoaded(L);
    lua_getfield(L, -1, name);
    bool loaded = !lua_isnil(L, -1);
    lua_pop(L, 1);
    // The stack holds the opener's result, then the loaded table. An entry the opener stored
    // itself is kept, and a nil result is not recorded.
    if (!loaded && !lua_isnil(L, -2)) {
        lua_pushvalue(L, -2);
        lua_setfield(L, -2, name);
    }
    lua_pop(L, 2);
}

}  // namespace

void RegisterPreloads(lua_State* L) {
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "preload");
    for (const Module& m : kModules) {
        lua_pushcfunction(L, m.open);
        lua_setfield(L, -2, m.name);
    }
    lua_pop(L, 2);
}

void OpenHostModules(lua_State* L) {
    int top = lua_gettop(L);
    RegisterPreloads(L);
    for (const char* name : {"pb", "lpeg", "bit", "socket.core", "protobuf.c"}) {
        for (const Module& m : kModules) {
            if (std::string_view(m.name) == name) Open(L, m.name, m.open);
        }
    }
    PushLoaded(L);
    // Called directly, not through Open, so the result replaces whatever is stored under this
    // name.
    lua_pushcfunction(L, luaopen_cjson);
    lua_call(L, 0, 1);
    lua_setfield(L, -2, "cjson");
    lua_pushcfunction(L, luaopen_cjson_safe);
    lua_call(L, 0, 1);
    lua_setfield(L, -2, "cjson.safe");
    lua_settop(L, top);
}

}  // namespace lua
