// Wrappers of the town, home and guild scene controllers. Native results that come as a found
// flag and a value reach the scripts as two results.
#include <string>
#include <utility>
#include <vector>

#include "bindings/api/WorldWraps.h"
#include "lua/LuaDelegate.h"
#include "lua/Wrap.h"
#include "lua/engine/EngineStack.h"
#include "lua/engine/WrapKit.h"
#include "world/scenes/GameGuildSceneControl.h"
#include "world/scenes/GameHomeSceneControl.h"
#include "world/scenes/GameTownSceneControl.h"

namespace bindings::wrap {

namespace {
using Town = ::GameTownSceneControl;
using Home = ::GameHomeSceneControl;
using Guild = ::GameGuildSceneControl;

template <class P>
int PushPair(lua_State* S, const P& p) {
    lua::Stack<bool>::Push(S, p.first);
    lua::Stack<std::decay_t<decltype(p.second)>>::Push(S, p.second);
    return 2;
}

// (self, args...) -> found, value.
template <class T, auto F, class... A>
int PairOf(lua_State* L) {
    return lua::Protected(L, [](lua_State* S) -> int {
        if (lua_gettop(S) != 1 + static_cast<int>(sizeof...(A))) lua::ThrowCountError(S);
        T* self = lua::ReadObject<T>(S, 1);
        if (self == nullptr) lua::ThrowNilIndex(S);
        return [&]<std::size_t... I>(std::index_sequence<I...>) {
            return PushPair(S, F(*self, lua::Stack<A>::Read(S, 2 + static_cast<int>(I))...));
        }(std::index_sequence_for<A...>{});
    });
}

// Registers a pair entry with its description: "(args) -> boolean, value".
template <class T, auto F, class... A>
void RegPair(lua::LuaState& L, const char* name) {
    L.RegFunction(name, &PairOf<T, F, A...>);
    static const bool described = lua::FileDescription(&PairOf<T, F, A...>, lua::Calling::Instance, [] {
        using Value = decltype(F(std::declval<T&>(), std::declval<A>()...).second);
        return lua::ScriptSignature<void, std::tuple<A...>>() + " -> boolean, " + lua::ScriptTypeName<Value>();
    });
    (void)described;
}

// Static (centre [, radius]) -> found, position.
template <class T>
int RandomPoint(lua_State* L) {
    return lua::Protected(L, [](lua_State* S) -> int {
        const int n = lua_gettop(S);
        if (n != 1 && n != 2) lua::ThrowCountError(S);
        const engine::Vector3 centre = lua::Stack<engine::Vector3>::Read(S, 1);
        return PushPair(S, n == 2 ? T::RandomPoint(centre, lua::Stack<float>::Read(S, 2)) : T::RandomPoint(centre));
    });
}

// Registers it with its description.
template <class T>
void RegRandomPoint(lua::LuaState& L) {
    L.RegFunction("RandomPoint", &RandomPoint<T>);
    static const bool described = lua::FileDescription(&RandomPoint<T>, lua::Calling::Static, [] {
        return lua::WithOptional("Vector3", {"number"}, "boolean, Vector3");
    });
    (void)described;
}

template <auto Field, class T>
void Rw(lua::LuaState& L, const char* name) {
    L.RegVar(name, lua::Getter<[](T& t) { return t.*Field; }>::Call,
             lua::Setter<[](T& t, std::decay_t<decltype(std::declval<T&>().*Field)> v) { t.*Field = std::move(v); }>::Call);
}

void TownHeadWord(Town& t, int id, std::string text, float s, bool turn) { t.SetOnePlayerHeadWord(id, text, s, turn); }
void TownOwnHeadWord(Town& t, std::string text, float s, bool turn) { t.SetOwnHeadWord(text, s, turn); }
bool TownGotoObj(Town& t, engine::GameObject* o) { return t.OwnPlayerGotoObj(o); }
bool TownGoto(Town& t, engine::Vector3 p) { return t.OwnPlayerGoto(p); }
}  // namespace

void GameTownSceneControl(lua::LuaState& L) {
    using T = Town;
    lua::engine_wrap::BeginComponent<T, ::SceneDollBase>(L, "GameTownSceneControl");
    L.RegFunction("GetInst", lua::Static<&T::GetInst>::Call);
    L.RegFunction("LoadSceneNode", lua::Method<&T::LoadSceneNode>::Call);
    L.RegFunction("SetCanHideObjShowState", lua::Method<&T::SetCanHideObjShowState>::Call);
    RegPair<T, [](T& t, SceneObjEnum e) { return t.GetSceneObjPos(e); }, SceneObjEnum>(L, "GetSceneObjPos");
    RegPair<T, [](T& t, SceneObjEnum e) { return t.GetSceneObj(e); }, SceneObjEnum>(L, "GetSceneObj");
    RegPair<T, [](T& t, SceneObjEnum e) { return t.GetSceneBubbleInfo(e); }, SceneObjEnum>(L, "GetSceneBubbleInfo");
    L.RegFunction("SetClickObjCallbackLuaFunc", lua::Method<&T::SetClickObjCallbackLuaFunc>::Call);
    RegPair<T, [](T&, std::string n) { return T::ChangeGameObjectNameToSceneObjEnum(n); }, std::string>(
        L, "ChangeGameObjectNameToSceneObjEnum");
    L.RegFunction("CreateGroundEffect", lua::Method<&T::CreateGroundEffect>::Call);
    L.RegFunction("DeleteGroundEffect", lua::Method<&T::DeleteGroundEffect>::Call);
    L.RegFunction("ResetModelShadowCaster", lua::Method<&T::ResetModelShadowCaster>::Call);
    L.RegFunction("CreateOwnPlayer", lua::Method<&T::CreateOwnPlayer>::Call);
    L.RegFunction("SetCanUseJoyStick", lua::Method<&T::SetCanUseJoyStick>::Call);
    L.RegFunction("ReCreateOwnPlayer", lua::Method<&T::ReCreateOwnPlayer>::Call);
    L.RegFunction("ReCreatePet", lua::Method<&T::ReCreatePet>::Call);
    L.RegFunction("ResetCameraTarget", lua::Method<&T::ResetCameraTarget>::Call);
    L.RegFunction("CreatePet", lua::Method<&T::CreatePet>::Call);
    L.RegFunction("SetOwnHeadWord", lua::Method<&TownOwnHeadWord>::Call);
    L.RegFunction("CreateOtherPlayer", lua::Method<&T::CreateOtherPlayer>::Call);
    L.RegFunction("SetOnePlayerHeadWord", lua::Method<&TownHeadWord>::Call);
    RegPair<T, [](T& t, int id) { return t.GetOnePlayerPos(id); }, int>(L, "GetOnePlayerPos");
    RegPair<T, [](T& t, int id) { return t.GetPetPos(id); }, int>(L, "GetPetPos");
    L.RegFunction("GetPetObj", lua::Method<&T::GetPetObj>::Call);
    RegPair<T, [](T& t) { return t.GetOwnPlayerPos(); }>(L, "GetOwnPlayerPos");
    RegPair<T, [](T& t) { return t.GetOwnPetPos(); }>(L, "GetOwnPetPos");
    L.RegFunction("CreateNPC", lua::Method<&T::CreateNPC>::Call);
    L.RegFunction("SetOneNPCHeadWord", lua::Method<&T::SetOneNPCHeadWord>::Call);
    L.RegFunction("RemoveOneNpc", lua::Method<&T::RemoveOneNpc>::Call);
    L.RegFunction("RemoveAllNpc", lua::Method<&T::RemoveAllNpc>::Call);
    L.RegFunction("LetNPCPlayAni", lua::Method<&T::LetNPCPlayAni>::Call);
    L.RegFunction("OwnPlayerGoto", lua::Method<&TownGoto>::Call);
    L.RegFunction("OwnPlayerGotoObj", lua::Method<&TownGotoObj>::Call);
    L.RegFunction("SetOwnPlayerTargetObj", lua::Method<&T::SetOwnPlayerTargetObj>::Call);
    L.RegFunction("OnePlayerGoto", lua::Method<&T::OnePlayerGoto>::Call);
    L.RegFunction("RemoveOnePlayer", lua::Method<&T::RemoveOnePlayer>::Call);
    L.RegFunction("RemoveOnePet", lua::Method<&T::RemoveOnePet>::Call);
    L.RegFunction("RemoveAllPlayer", lua::Method<&T::RemoveAllPlayer>::Call);
    RegRandomPoint<T>(L);
    L.RegFunction("WorldToScreenPoint", lua::Method<&T::WorldToScreenPoint>::Call);
    L.RegFunction("SyncOwnPlayerPos", lua::Method<&T::SyncOwnPlayerPos>::Call);
    L.RegFunction("Release", lua::Method<&T::Release>::Call);
    L.RegFunction("EnterTownWithLeaveHomeAni", lua::Method<&T::EnterTownWithLeaveHomeAni>::Call);
    L.RegFunction("EnterTownWithFirstEnterTownAni", lua::Method<&T::EnterTownWithFirstEnterTownAni>::Call);
    L.RegFunction("EnterTownWithNoAni", lua::Method<&T::EnterTownWithNoAni>::Call);
    L.RegFunction("CameraAniState", lua::Method<&T::CameraAniState>::Call);
    L.RegFunction("SetAllDollShowState", lua::Method<&T::SetAllDollShowState>::Call);
    L.RegFunction("SetNpcShowState", lua::Method<&T::SetNpcShowState>::Call);
    L.RegFunction("ModifyPlayerNickName", lua::Method<&T::ModifyPlayerNickName>::Call);
    L.RegFunction("StopOwnPlayerWalk", lua::Method<&T::StopOwnPlayerWalk>::Call);
    L.RegFunction("SetHomeDoorObstacleState", lua::Method<&T::SetHomeDoorObstacleState>::Call);
    L.RegFunction("TryPlayLeaveHome", lua::Method<&T::TryPlayLeaveHome>::Call);
    L.RegFunction("TryPlayGoHome", lua::Method<&T::TryPlayGoHome>::Call);
    L.RegFunction("SetOwnPlayerCanClick", lua::Method<&T::SetOwnPlayerCanClick>::Call);
    L.RegFunction("GetOwnPlayerObj", lua::Method<&T::GetOwnPlayerObj>::Call);
    L.RegFunction("SetSceneObjHeadLookCameraTarget", lua::Method<&T::SetSceneObjHeadLookCameraTarget>::Call);
    L.RegFunction("SetOwnPlayerCanRunState", lua::Method<&T::SetOwnPlayerCanRunState>::Call);
    L.RegFunction("GetHeadLookCameraYawAngle", lua::Method<&T::GetHeadLookCameraYawAngle>::Call);
    L.RegFunction("AddExcludeOnUIModuleList", lua::Method<&T::AddExcludeOnUIModuleList>::Call);
    L.RegFunction("SetPanCheckMoveValue", lua::Method<&T::SetPanCheckMoveValue>::Call);
    L.RegFunction("SetJoyStickUIPenetrateArea", lua::Method<&T::SetJoyStickUIPenetrateArea>::Call);
    L.RegFunction("SetPanLeftCallbackFunc", lua::Method<&T::SetPanLeftCallbackFunc>::Call);
    L.RegFunction("AddHologramMaterial", lua::Method<&T::AddHologramMaterial>::Call);
    L.RegFunction("RemoveHologramMaterial", lua::Method<&T::RemoveHologramMaterial>::Call);
    L.RegFunction("SetLoadModelOkFunc", lua::Method<&T::SetLoadModelOkFunc>::Call);
    Rw<&T::PlayerMoveSpeed, T>(L, "PlayerMoveSpeed");
    Rw<&T::MoveIsUseTimeDelta, T>(L, "MoveIsUseTimeDelta");
    Rw<&T::MoveDisPerFrame, T>(L, "MoveDisPerFrame");
    Rw<&T::PlayerMoveAcceleration, T>(L, "PlayerMoveAcceleration");
    Rw<&T::PlayerMoveAniSpeed, T>(L, "PlayerMoveAniSpeed");
    Rw<&T::m_fSyncPosTime, T>(L, "m_fSyncPosTime");
    Rw<&T::IsCanJoyStickUntilAutoGoto, T>(L, "IsCanJoyStickUntilAutoGoto");
    Rw<&T::CheckCameraCanViewLength, T>(L, "CheckCameraCanViewLength");
    Rw<&T::CheckCameraCanViewBound, T>(L, "CheckCameraCanViewBound");
    Rw<&T::OwnPlayerLeaveHomeDoorOpenTime, T>(L, "OwnPlayerLeaveHomeDoorOpenTime");
    Rw<&T::OwnPlayerLeaveHomeAniTime, T>(L, "OwnPlayerLeaveHomeAniTime");
    Rw<&T::ClickObjFunc, T>(L, "ClickObjFunc");
    Rw<&T::PanLeftCallback, T>(L, "PanLeftCallback");
    Rw<&T::CanClick, T>(L, "CanClick");
    L.RegVar("OwnPlayerObj", lua::Getter<[](T& t) { return t.OwnPlayerObj(); }>::Call, nullptr);
    L.RegVar("OwnPetObj", lua::Getter<[](T& t) { return t.OwnPetObj(); }>::Call, nullptr);
    L.EndClass();
}

void GameHomeSceneControl(lua::LuaState& L) {
    using T = Home;
    lua::engine_wrap::BeginComponent<T, ::SceneDollBase>(L, "GameHomeSceneControl");
    L.RegFunction("GetInst", lua::Static<&T::GetInst>::Call);
    L.RegFunction("CreateHomePlayer", lua::Method<&T::CreateHomePlayer>::Call);
    L.RegFunction("ResetModelShadowCaster", lua::Method<&T::ResetModelShadowCaster>::Call);
    L.RegFunction("OnClickObjFunc", lua::Method<[](T& t) { t.OnClickObjFunc({}); }>::Call);
    L.RegFunction("ReleaseObj", lua::Method<&T::ReleaseObj>::Call);
    L.RegFunction("SetCanHideObjShowState", lua::Method<&T::SetCanHideObjShowState>::Call);
    L.RegFunction("AddExcludeOnUIModuleList", lua::Method<&T::AddExcludeOnUIModuleList>::Call);
    Rw<&T::GetClickObjFun, T>(L, "GetClickObjFun");
    Rw<&T::ClickObjParam, T>(L, "ClickObjParam");
    L.RegVar("isFirstEnterHome", lua::Getter<[] { return T::isFirstEnterHome; }>::Call,
             lua::Setter<[](bool v) { T::isFirstEnterHome = v; }>::Call);
    L.EndClass();
}

void GameGuildSceneControl(lua::LuaState& L) {
    using T = Guild;
    lua::engine_wrap::BeginComponent<T, ::SceneDollBase>(L, "GameGuildSceneControl");
    L.RegFunction("GetInst", lua::Static<&T::GetInst>::Call);
    L.RegFunction("AddExcludeOnUIModuleList", lua::Method<&T::AddExcludeOnUIModuleList>::Call);
    L.RegFunction("OnClickObjFunc", lua::Method<[](T& t) { t.OnClickObjFunc({}); }>::Call);
    L.RegFunction("CreateOtherPlayer", lua::Method<&T::CreateOtherPlayer>::Call);
    L.RegFunction("OnePlayerGoto", lua::Method<&T::OnePlayerGoto>::Call);
    L.RegFunction("RemoveOnePlayer", lua::Method<&T::RemoveOnePlayer>::Call);
    L.RegFunction("SetSceneObjPos", lua::Method<&T::SetSceneObjPos>::Call);
    RegPair<T, [](T& t, int k) { return t.GetSceneObjPos(k); }, int>(L, "GetSceneObjPos");
    RegRandomPoint<T>(L);
    L.RegFunction("RemoveAllPlayer", lua::Method<&T::RemoveAllPlayer>::Call);
    L.RegFunction("ModifyPlayerNickName", lua::Method<&T::ModifyPlayerNickName>::Call);
    L.RegFunction("SetOnePlayerHeadWord", lua::Method<&T::SetOnePlayerHeadWord>::Call);
    L.RegFunction("Release", lua::Method<&T::Release>::Call);
    L.RegFunction("SetPanLeftCallbackFunc", lua::Method<&T::SetPanLeftCallbackFunc>::Call);
    L.RegFunction("SetJoyStickUIPenetrateArea", lua::Method<&T::SetJoyStickUIPenetrateArea>::Call);
    Rw<&T::GetClickObjFun, T>(L, "GetClickObjFun");
    Rw<&T::ClickObjParam, T>(L, "ClickObjParam");
    Rw<&T::PlayerMoveSpeed, T>(L, "PlayerMoveSpeed");
    Rw<&T::PlayerMoveAcceleration, T>(L, "PlayerMoveAcceleration");
    Rw<&T::PlayerMoveAniSpeed, T>(L, "PlayerMoveAniSpeed");
    Rw<&T::IsCanJoyStickUntilAutoGoto, T>(L, "IsCanJoyStickUntilAutoGoto");
    L.EndClass();
}

}  // namespace bindings::wrap
