#pragma once
#include "lua/LuaState.h"

// Registers every bound class with a new Lua state, module by module, in the registry's order.
class LuaBinder {
public:
    static void Bind(lua::LuaState& state);
};
