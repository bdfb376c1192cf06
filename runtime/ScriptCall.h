#pragma once
// Calls a script function held by native code, with the script table first when one is set (the
// "self" convention of the script-facing components). Empty references call nothing.
#include "lua/LuaRef.h"
#include "lua/Stack.h"

namespace runtime {

template <class... Args>
void CallScript(const lua::LuaFunction& fn, const lua::LuaTable& self, const Args&... args) {
    if (!fn) return;
    lua_State* L = fn.PushForCall();
    int n = 0;
    if (self) {
        self.Push(L);
        ++n;
    }
    (lua::Stack<std::decay_t<Args>>::Push(L, args), ...);
    fn.PCall(n + static_cast<int>(sizeof...(Args)), 0);
}

}  // namespace runtime
