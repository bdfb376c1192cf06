// OrbitEngine.LayerMask: the layer table's names and numbers (a mask itself crosses as its integer).
#include <string>
#include <variant>

#include "engine/core/LayerMask.h"
#include "lua/engine/Wraps.h"

namespace lua::engine_wrap {

namespace {
// GetMask(name, ...) and GetMask({names}); unknown names add nothing, anything but text is refused.
int GetMask(lua_State* L) {
    return Protected(L, [](lua_State* S) -> int {
        int mask = 0;
        auto add = [&mask](const std::string& name) {
            const int layer = engine::LayerMask::NameToLayer(name);
            if (layer >= 0) mask |= 1 << layer;
        };
        const int n = lua_gettop(S);
        for (int i = 1; i <= n; ++i) {
            if (lua_istable(S, i)) {
                for (const std::string& name : Stack<std::vector<std::string>>::Read(S, i)) add(name);
            } else if (lua_type(S, i) == LUA_TSTRING) {
                add(lua_tostring(S, i));
            } else {
                ThrowTypeError(S, i, "string");
            }
        }
        lua_pushinteger(S, mask);
        return 1;
    });
}
}  // namespace

void RegisterLayerMask(LuaState& s) {
    s.BeginStaticLibs("LayerMask");
    s.RegFunction("NameToLayer", Static<[](std::string name) { return engine::LayerMask::NameToLayer(name); }>::Call);
    s.RegFunction("LayerToName", Static<[](int layer) { return engine::LayerMask::LayerToName(layer); }>::Call);
    s.RegFunction("GetMask", &GetMask);
    s.EndStaticLibs();
}

}  // namespace lua::engine_wrap
