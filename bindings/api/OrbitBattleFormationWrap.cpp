// Wrapper of OrbitBattleFormation (all members static).
#include "bindings/api/BattleWraps.h"
#include "lua/Wrap.h"
#include "lua/engine/EngineStack.h"
#include "timeline/OrbitBattleFormation.h"

namespace bindings::wrap {

// Lets scripts set up the battle grid and query positions and ids in it. Every function is static,
// so the centre, size and force that one script sets are shared with all others.
void OrbitBattleFormation(lua::LuaState& L) {
    using F = ::OrbitBattleFormation;
    lua::BeginClass<F, lua::RootObject>(L, "OrbitBattleFormation");
    L.RegFunction("SetSceneCenter", lua::Static<&F::SetSceneCenter>::Call, {"x", "y", "z"});
    L.RegFunction("SetFormationSize", lua::Static<&F::SetFormationSize>::Call, {"rows", "columns"});
    L.RegFunction("SetPlayerForce", lua::Static<&F::SetPlayerForce>::Call, {"force"});
    // A slot is addressed by force and formation id together, followed by its three coordinates.
    L.RegFunction("SetFormationPos", lua::Static<&F::SetFormationPos>::Call, {"force", "formationId", "x", "y", "z"});
    L.RegFunction("GetFormationCenterPos", lua::Static<&F::GetFormationCenterPos>::Call, {"force"});
    L.RegFunction("GetColumnFrontPos", lua::Static<&F::GetColumnFrontPos>::Call, {"force", "column"});
    L.RegFunction("GetRowCenter", lua::Static<&F::GetRowCenter>::Call, {"force", "row"});
    L.RegFunction("GetSameRowIds", lua::Static<&F::GetSameRowIds>::Call, {"formationId"});
    L.RegFunction("GetSameColIds", lua::Static<&F::GetSameColIds>::Call, {"formationId"});
    L.RegFunction("New", lua::Constructors<lua::Ctor<F>>::Call);
    // Read-only here, and the getter calls a function instead of reading a field; scripts change
    // the force through SetPlayerForce.
    L.RegVar("PlayerForce", lua::Getter<[] { return F::PlayerForce(); }>::Call, nullptr);
    // Offered without a setter, so scripts can only read it.
    L.RegVar("DefaultDis", lua::Getter<[] { return F::DefaultDis; }>::Call, nullptr);
    L.EndClass();
}

}  // namespace bindings::wrap
