// Wrapper of GesmoForLua, the table GestureForLua (all members static; New makes an empty object).
#include "bindings/api/GestureWraps.h"
#include "lua/Wrap.h"
#include "lua/engine/EngineStack.h"
#include "ui/input/GesmoForLua.h"

namespace bindings::wrap {

void GestureForLua(lua::LuaState& L) {
    using G = ::GesmoForLua;
    lua::BeginClass<G, lua::RootObject>(L, "GestureForLua");
    L.RegFunction("AddClick", lua::Static<&G::AddClick>::Call);
    L.RegFunction("SetMainCamera", lua::Static<&G::SetMainCamera>::Call);
    L.RegFunction("RemoveClick", lua::Static<&G::RemoveClick>::Call);
    L.RegFunction("New", lua::Constructors<lua::Ctor<G>>::Call);
    L.EndClass();
    // Scripts also know the bridge by its class's own name: the same table under both.
    lua_State* s = L.L();
    lua_getglobal(s, "GestureForLua");
    lua_setglobal(s, "GesmoForLua");
}

}  // namespace bindings::wrap
