// Wrapper of GameTownShaderControl.
#include "bindings/api/BattleWraps.h"
#include "engine/render/Material.h"
#include "fx/SceneEffects.h"
#include "lua/Wrap.h"
#include "lua/engine/EngineStack.h"
#include "lua/engine/WrapKit.h"

namespace bindings::wrap {

void GameTownShaderControl(lua::LuaState& L) {
    using G = ::GameTownShaderControl;
    lua::engine_wrap::BeginComponent<G, engine::Behaviour>(L, "GameTownShaderControl");
    L.RegFunction("GetInst", lua::Static<&G::GetInst>::Call);
    L.RegFunction("AddHologramMaterial", lua::Method<&G::AddHologramMaterial>::Call, {"material"});
    L.RegFunction("RemoveHologramMaterial", lua::Method<&G::RemoveHologramMaterial>::Call, {"material"});
    L.EndClass();
}

}  // namespace bindings::wrap
