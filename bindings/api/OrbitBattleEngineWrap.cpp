// Wrapper of OrbitBattleEngine (all members static; PauseEvent and StopEvent are registry lines).
#include "battle/OrbitActorCtrl.h"
#include "bindings/api/BattleWraps.h"
#include "lua/LuaDelegate.h"
#include "lua/Wrap.h"
#include "lua/engine/EngineStack.h"
#include "timeline/OrbitBattleEngine.h"
#include "timeline/OrbitCmtTimeLineCtrl.h"

namespace bindings::wrap {

// Gives scripts one access point to the battle scene: its roots, cameras, effects and timelines.
// The functions are bound with lua::Static, so they take no object and act on state shared by the
// whole program. New is registered too, but the other entries do not need an instance.
void OrbitBattleEngine(lua::LuaState& L) {
    using E = ::OrbitBattleEngine;
    lua::BeginClass<E, lua::RootObject>(L, "OrbitBattleEngine");
    L.RegFunction("GetActorRoot", lua::Static<&E::GetActorRoot>::Call);
    L.RegFunction("GetBattleCameraRoot", lua::Static<&E::GetBattleCameraRoot>::Call);
    L.RegFunction("ActiveTouchCamera", lua::Static<&E::ActiveTouchCamera>::Call, {"active"});
    L.RegFunction("ActiveBattleCamera", lua::Static<&E::ActiveBattleCamera>::Call, {"active"});
    L.RegFunction("CameraLookAtPos", lua::Static<&E::CameraLookAtPos>::Call, {"x", "y", "z"});
    L.RegFunction("CameraLookAtActor", lua::Static<&E::CameraLookAtActor>::Call, {"actor"});
    L.RegFunction("GetPSRoot", lua::Static<&E::GetPSRoot>::Call);
    L.RegFunction("CreateEffect", lua::Static<&E::CreateEffect>::Call, {"name"});
    // The position comes as three separate numbers between the name and the lifetime, so the
    // argument order matters: ("hit", 1, 0, 2, 3) means x 1, y 0, z 2 and lifetime 3.
    L.RegFunction("PlayEffectOnPosition", lua::Static<&E::PlayEffectOnPosition>::Call,
                  {"name", "x", "y", "z", "lifetime"});
    L.RegFunction("Clear", lua::Static<&E::Clear>::Call);
    L.RegFunction("Release", lua::Static<&E::Release>::Call);
    L.RegFunction("GetSkillRoot", lua::Static<&E::GetSkillRoot>::Call);
    L.RegFunction("PlayTimeLine", lua::Static<&E::PlayTimeLine>::Call,
                  {"name", "owner", "target", "mode", "loop", "cameraMode"});
    // One entry covers both directions, with the flag choosing between them.
    L.RegFunction("Pause", lua::Static<&E::Pause>::Call, {"pause"});
    L.RegFunction("StopAllTimeLine", lua::Static<&E::StopAllTimeLine>::Call);
    L.RegFunction("New", lua::Constructors<lua::Ctor<E>>::Call);
    // Read and written directly as a static value, so a new force holds for every later reader,
    // whichever script set it.
    L.RegVar("PlayerForce", lua::Getter<[] { return E::PlayerForce; }>::Call,
             lua::Setter<[](int force) { E::PlayerForce = force; }>::Call);
    L.EndClass();
}

}  // namespace bindings::wrap
