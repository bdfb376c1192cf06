// Wrapper of GesmoForLua, the table GestureForLua (all members static; New makes an empty object).
#include "bindings/api/GestureWraps.h"
#include "lua/Wrap.h"
#include "lua/engine/EngineStack.h"
#include "ui/input/GesmoForLua.h"

namespace bindings::wrap {

void GestureForLua(lua::LuaState& L) {
    using G = ::GesmoForLua;
    lua::BeginClass<G, lua::RootObject>(L, "GestureForLua");
    L.Describe("Each `AddClick` key is a tap recognizer of the gesture hub (one finger, 0.5 s, 1 cm): a tap that did "
               "not start over the UI casts a ray, without a length limit, through the camera `SetMainCamera` gave, "
               "and calls the key's function with the object hit; a miss, or no camera, calls nothing. A key added "
               "twice is an error.");
    L.RegFunction("AddClick", lua::Static<&G::AddClick>::Call, {"key", "callback(tappedObj)"});
    L.RegFunction("SetMainCamera", lua::Static<&G::SetMainCamera>::Call, {"object"});
    L.RegFunction("RemoveClick", lua::Static<&G::RemoveClick>::Call, {"key"});
    L.RegFunction("New", lua::Constructors<lua::Ctor<G>>::Call);
    L.EndClass();
    // Scripts also know the bridge by its class's own name: the same table under both.
    lua_State* s = L.L();
    lua_getglobal(s, "GestureForLua");
    lua_setglobal(s, "GesmoForLua");
}

}  // namespace bindings::wrap
