#pragma once

#include <lua.hpp>

#include <cstdint>

namespace lua {

// Boxed 64-bit integers: the int64 module's objects, and the whole numbers a Lua number (a double)
// would round. The metatable carries arithmetic, comparison and text forms.
void PushInt64(lua_State* L, std::int64_t v);
// A whole number as scripts take numbers: a plain number while a double holds it exactly
// (magnitude up to 2^53), an int64 object beyond, so it is never rounded.
void PushWholeNumber(lua_State* L, std::int64_t v);
void PushWholeNumber(lua_State* L, std::uint64_t v);
// An int64 object or an integral number; a decimal string when `allowString` (int64.new does).
bool TryReadInt64(lua_State* L, int idx, std::int64_t* out, bool allowString = false);
// Throws ArgError ("int64 expected, got X") for anything else.
std::int64_t ReadInt64(lua_State* L, int idx);
bool IsInt64(lua_State* L, int idx);
// For plain C functions: an int64, number or decimal string, else a Lua argument error.
std::int64_t CheckInt64(lua_State* L, int idx);
// tostring of an int64 (argument 1).
int Int64ToString(lua_State* L);
// Pushes the shared int64 metatable (made on first use).
void PushInt64Meta(lua_State* L);

}  // namespace lua
