// Wrapper of BlurShotManager (all members static; they forward to the one instance).
#include "bindings/api/BattleWraps.h"
#include "fx/BlurShotManager.h"
#include "lua/Wrap.h"
#include "lua/engine/EngineStack.h"

namespace bindings::wrap {

void BlurShotManager(lua::LuaState& L) {
    using B = ::BlurShotManager;
    lua::BeginClass<B, lua::RootObject>(L, "BlurShotManager");
    L.RegFunction("Lua_Snapshot", lua::Static<&B::Lua_Snapshot>::Call);
    L.RegFunction("Lua_Mount", lua::Static<&B::Lua_Mount>::Call, {"parent", "depth"});
    L.RegFunction("Lua_Remove", lua::Static<&B::Lua_Remove>::Call, {"unused"});
    L.RegFunction("New", lua::Constructors<lua::Ctor<B>>::Call);
    L.EndClass();
}

}  // namespace bindings::wrap
