// Wrapper of PrefabHelper.
#include "lua/Wrap.h"
#include "lua/engine/WrapKit.h"
#include "runtime/pools/PrefabHelper.h"

namespace bindings::wrap {

// Opens the class entry, adds the members and closes it with EndClass; the Reg calls act on the
// class that is open, so they have to stay between the two.
void PrefabHelper(lua::LuaState& L) {
    using P = ::PrefabHelper;
    lua::engine_wrap::BeginComponent<P, engine::Behaviour>(L, "PrefabHelper");
    L.RegFunction("SetSelf", lua::Method<&P::SetSelf>::Call, {"table"});
    L.RegFunction("CheckAndCreateObjs", lua::Method<&P::CheckAndCreateObjs>::Call, {"count", "data"});
    L.RegFunction("UpdateItem", lua::Method<&P::UpdateItem>::Call, {"index"});
    L.RegFunction("ResetObjPos", lua::Method<&P::ResetObjPos>::Call, {"count"});
    L.RegVar("onInitializeItemLua", lua::Getter<&P::onInitializeItemLua>::Call, lua::Setter<&P::onInitializeItemLua>::Call);
    L.RegVar("hasGrid", lua::Getter<&P::hasGrid>::Call, lua::Setter<&P::hasGrid>::Call);
    // Grid is a function on the native class, so a lambda calls it at every read; with a null
    // setter, scripts cannot assign it.
    L.RegVar("Grid", lua::Getter<[](P* p) { return p->Grid(); }>::Call, nullptr);
    L.EndClass();
}

}  // namespace bindings::wrap
