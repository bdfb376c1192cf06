#pragma once
#include <span>

#include "lua/Registration.h"

// Registers every bound class, enumeration, static library and delegate constructor with a new Lua
// state, module by module, in the registry's order.
class LuaBinder {
public:
    static void Bind(lua::LuaState& state);
    // The registry: one line per registration, in the order Bind makes them.
    static std::span<const lua::Registration> Registrations();
};
