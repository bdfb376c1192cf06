#pragma once
// Values native code passes to script functions and gets back from them.
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "lua/LuaRef.h"
#include "lua/ObjectBox.h"

namespace AppFramework {

// Pushes something the value kinds below do not cover (bound objects).
struct LuaPusher {
    std::function<void(lua_State*)> push;
};

using LuaValue = std::variant<std::monostate, bool, double, std::int64_t, std::string, lua::LuaTable,
                              lua::LuaFunction, LuaPusher>;
using LuaArgs = std::vector<LuaValue>;

// Integers push as numbers (an int64 object only where a double would round them).
void PushLuaValue(lua_State* L, const LuaValue& value);
// The bridge's int64 object whatever the value, for the calls that hand scripts that type.
LuaValue LuaInt64(std::int64_t value);
// Numbers, booleans, texts, tables and functions, an int64 object as one (`LuaInt64`); anything
// else reads as nil.
LuaValue ReadLuaValue(lua_State* L, int idx);

// Calls the function with the values (results dropped); a Lua error reaches the caller as
// lua::LuaException. An empty or released function does nothing.
void CallLuaFunction(const lua::LuaFunction& fn, const LuaArgs& args);

// A bound object as an argument. Engine objects are held weakly, so one destroyed before the call
// arrives as nil.
template <class T>
LuaValue LuaObject(T* p) {
    if constexpr (std::is_base_of_v<engine::Object, T>) {
        engine::Ref<T> ref(p);
        return LuaPusher{[ref](lua_State* L) { lua::PushObject(L, ref.get()); }};
    } else {
        return LuaPusher{[p](lua_State* L) { lua::PushObject(L, p); }};
    }
}

}  // namespace AppFramework
