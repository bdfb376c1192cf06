// Wrapper of OrbitBattleFormation (all members static).
#include "bindings/api/BattleWraps.h"
#include "lua/Wrap.h"
#include "lua/engine/EngineStack.h"
#include "timeline/OrbitBattleFormation.h"

namespace bindings::wrap {

void OrbitBattleFormation(lua::LuaState& L) {
    using F = ::OrbitBattleFormation;
    lua::BeginClass<F, lua::RootObject>(L, "OrbitBattleFormation");
    L.RegFunction("SetSceneCenter", lua::Static<&F::SetSceneCenter>::Call);
    L.RegFunction("SetFormationSize", lua::Static<&F::SetFormationSize>::Call);
    L.RegFunction("SetPlayerForce", lua::Static<&F::SetPlayerForce>::Call);
    L.RegFunction("SetFormationPos", lua::Static<&F::SetFormationPos>::Call);
    L.RegFunction("GetFormationCenterPos", lua::Static<&F::GetFormationCenterPos>::Call);
    L.RegFunction("GetColumnFrontPos", lua::Static<&F::GetColumnFrontPos>::Call);
    L.RegFunction("GetRowCenter", lua::Static<&F::GetRowCenter>::Call);
    L.RegFunction("GetSameRowIds", lua::Static<&F::GetSameRowIds>::Call);
    L.RegFunction("GetSameColIds", lua::Static<&F::GetSameColIds>::Call);
    L.RegFunction("New", lua::Constructors<lua::Ctor<F>>::Call);
    L.RegVar("PlayerForce", lua::Getter<[] { return F::PlayerForce(); }>::Call, nullptr);
    L.RegVar("DefaultDis", lua::Getter<[] { return F::DefaultDis; }>::Call, nullptr);
    L.EndClass();
}

}  // namespace bindings::wrap
