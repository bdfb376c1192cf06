// Wrapper of MaterialHolder.
#include "bindings/api/BattleWraps.h"
#include "engine/render/Material.h"
#include "fx/EffectComponents.h"
#include "lua/Wrap.h"
#include "lua/engine/EngineStack.h"
#include "lua/engine/WrapKit.h"

namespace bindings::wrap {

// Registers a component on top of engine::Behaviour with a single method that takes a material; no
// New is registered, so this table gives scripts no constructor.
void MaterialHolder(lua::LuaState& L) {
    using M = ::MaterialHolder;
    lua::engine_wrap::BeginComponent<M, engine::Behaviour>(L, "MaterialHolder");
    L.RegFunction("SetRenderMat", lua::Method<&M::SetRenderMat>::Call, {"material"});
    L.EndClass();
}

}  // namespace bindings::wrap
