#pragma once

#include <lua.hpp>

extern "C" {
// Our own modules.
int luaopen_struct(lua_State* L);
int luaopen_int64(lua_State* L);
int luaopen_pb(lua_State* L);
// The protobuf C binding's entry: the same pb implementation under the name "protobuf.c".
int luaopen_protobuf_c(lua_State* L);
// Debian's Lua 5.1 modules and LuaJIT's bit library.
int luaopen_lpeg(lua_State* L);
int luaopen_cjson(lua_State* L);
int luaopen_cjson_safe(lua_State* L);
int luaopen_socket_core(lua_State* L);
int luaopen_mime_core(lua_State* L);
int luaopen_bit(lua_State* L);
}

namespace lua {

// Puts every native module's opener into package.preload, so `require` finds each of them.
void RegisterPreloads(lua_State* L);
// What the host opens, in its order: pb, lpeg, bit, socket.core, protobuf.c; then cjson and
// cjson.safe stored in the loaded-module table only (no globals). Leaves the stack as it was.
void OpenHostModules(lua_State* L);

}  // namespace lua
