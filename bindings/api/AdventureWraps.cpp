// Wrappers of the adventure level, the world and challenge maps, the map scenes and the isle.
#include "bindings/api/AdventureWraps.h"

#include <memory>
#include <stdexcept>
#include <vector>

#include "lua/LuaDelegate.h"
#include "lua/Wrap.h"
#include "lua/engine/EngineStack.h"
#include "lua/engine/WrapKit.h"
#include "world/scenes/AdvChallengeCtrl.h"
#include "world/scenes/AdventureMapCtrl.h"
#include "world/scenes/GenericMapSceneCtrl.h"
#include "world/scenes/IsleOfConquestSceneControl.h"
#include "world/scenes/NodeRange.h"

namespace bindings::wrap {

namespace {
// The out position and rotation come back as two results; placeholders passed for them are ignored.
int GetCurrentCamPosAndRot(lua_State* L) {
    return lua::Protected(L, [](lua_State* S) -> int {
        auto* map = lua::ReadObject<::AdventureMapCtrl>(S, 1);
        if (map == nullptr) lua::ThrowNilIndex(S);
        engine::Vector3 pos;
        engine::Quaternion rot = engine::Quaternion::identity();
        map->GetCurrentCamPosAndRot(pos, rot);
        lua::Stack<engine::Vector3>::Push(S, pos);
        lua::Stack<engine::Quaternion>::Push(S, rot);
        return 2;
    });
}

// The controller keeps the very record the script hands it, shared with the script's userdata; a
// record Lua only borrows cannot be shared and is refused.
int SetCameraCtrl(lua_State* L) {
    return lua::Protected(L, [](lua_State* S) -> int {
        auto* scene = lua::ReadObject<::GenericMapSceneCtrl>(S, 1);
        if (scene == nullptr) lua::ThrowNilIndex(S);
        auto* ctrl = lua::ReadObject<::MapCameraCtrl>(S, 2);
        if (ctrl == nullptr) {
            scene->CameraCtrl = nullptr;
            return 0;
        }
        lua::Box* box = lua::ToBox(S, 2);
        if (box == nullptr || !box->owner) luaL_error(S, "GenericMapSceneCtrl.CameraCtrl: a map camera made by New is expected");
        scene->CameraCtrl = std::shared_ptr<::MapCameraCtrl>(box->owner, ctrl);
        return 0;
    });
}
using Isle = ::IsleOfConquestSceneControl;

// An odd outline leaves the bound as it was and fails in the calling script.
void InitSceneBound(std::vector<float> outline) {
    if (!Isle::Lua_InitSceneBound(outline)) {
        throw std::out_of_range("IsleOfConquestSceneControl.Lua_InitSceneBound: the outline's last x has no z");
    }
}
void PlayAnime2(Isle& isle, int id, AnimType anim) { isle.PlayPlayerAnime(id, anim); }
void PlayAnime3(Isle& isle, int id, AnimType anim, bool stopDie) { isle.PlayPlayerAnime(id, anim, stopDie); }
}  // namespace

void NodeRange(lua::LuaState& L) {
    using T = ::NodeRange;
    lua::engine_wrap::BeginComponent<T, engine::Behaviour>(L, "NodeRange");
    L.RegFunction("RemoveCollider", lua::Method<&T::RemoveCollider>::Call);
    L.RegFunction("ReCreateCollider", lua::Method<&T::ReCreateCollider>::Call);
    L.RegFunction("SetRangeType", lua::Method<&T::SetRangeType>::Call);
    L.RegFunction("SetRangeLength", lua::Method<&T::SetRangeLength>::Call);
    L.RegFunction("GetRangeLength", lua::Method<&T::GetRangeLength>::Call);
    L.RegFunction("SetForwardAngle", lua::Method<&T::SetForwardAngle>::Call);
    L.RegVar("m_Color", lua::Getter<[](T& t) { return t.m_Color; }>::Call,
             lua::Setter<[](T& t, engine::Color v) { t.m_Color = v; }>::Call);
    L.RegVar("m_fForwardAngle", lua::Getter<[](T& t) { return t.m_fForwardAngle; }>::Call,
             lua::Setter<[](T& t, float v) { t.m_fForwardAngle = v; }>::Call);
    L.EndClass();
}

void AdventureMapCtrl(lua::LuaState& L) {
    using T = ::AdventureMapCtrl;
    lua::engine_wrap::BeginComponent<T, engine::Behaviour>(L, "AdventureMapCtrl");
    L.RegFunction("InitCallback", lua::Method<&T::InitCallback>::Call);
    L.RegFunction("GetCurrentCamPosAndRot", &GetCurrentCamPosAndRot);
    L.RegVar("IsCanMoveCamera", lua::Getter<[](T& t) { return t.IsCanMoveCamera; }>::Call,
             lua::Setter<[](T& t, bool v) { t.IsCanMoveCamera = v; }>::Call);
    L.RegVar("CurvePect", lua::Getter<[](T& t) { return t.CurvePect(); }>::Call,
             lua::Setter<[](T& t, float v) { t.SetCurvePect(v); }>::Call);
    L.EndClass();
}

void DungeonMapPect(lua::LuaState& L) {
    using T = ::DungeonMapPect;
    lua::engine_wrap::BeginComponent<T, engine::Behaviour>(L, "DungeonMapPect");
    L.RegVar("AreaPect", lua::Getter<[](T& t) { return t.AreaPect(); }>::Call, nullptr);
    L.EndClass();
}

void AdvChallengeCtrl(lua::LuaState& L) {
    using T = ::AdvChallengeCtrl;
    lua::engine_wrap::BeginComponent<T, engine::Behaviour>(L, "AdvChallengeCtrl");
    L.RegFunction("Focus", lua::Method<&T::Focus>::Call);
    L.RegFunction("Back", lua::Method<&T::Back>::Call);
    L.RegFunction("Reset", lua::Method<&T::Reset>::Call);
    L.RegFunction("GetBossAnchor", lua::Method<&T::GetBossAnchor>::Call);
    L.RegVar("LuaSelf", lua::Getter<[](T& t) { return t.LuaSelf; }>::Call,
             lua::Setter<[](T& t, lua::LuaTable v) { t.LuaSelf = std::move(v); }>::Call);
    L.RegVar("TapAction", lua::Getter<[](T& t) { return t.TapAction; }>::Call,
             lua::Setter<[](T& t, lua::LuaFunction f) { t.TapAction = std::move(f); }>::Call);
    L.RegVar("EnableCtrl", nullptr, lua::Setter<[](T& t, bool on) { t.SetEnableCtrl(on); }>::Call);
    L.EndClass();
}

void GenericMapSceneCtrl(lua::LuaState& L) {
    using T = ::GenericMapSceneCtrl;
    lua::engine_wrap::BeginComponent<T, engine::Behaviour>(L, "GenericMapSceneCtrl");
    L.RegFunction("SetRayActions", lua::Method<&T::SetRayActions>::Call);
    L.RegVar("CameraCtrl", lua::Getter<[](T& t) { return t.CameraCtrl; }>::Call, &SetCameraCtrl);
    L.RegVar("ModelRoot", lua::Getter<[](T& t) { return t.ModelRoot.get(); }>::Call,
             lua::Setter<[](T& t, engine::Transform* v) { t.ModelRoot = v; }>::Call);
    L.EndClass();
}

void IsleOfConquestSceneControl(lua::LuaState& L) {
    using T = Isle;
    lua::engine_wrap::BeginComponent<T, ::SceneCharCtrl>(L, "IsleOfConquestSceneControl");
    L.RegFunction("Clear", lua::Method<&T::Clear>::Call);
    L.RegFunction("CreatePlayer", lua::Method<&T::CreatePlayer>::Call);
    L.RegFunction("MovePlayer", lua::Method<&T::MovePlayer>::Call);
    L.RegFunction("PlayPlayerAnime", lua::Overloads<lua::Method<&PlayAnime2>, lua::Method<&PlayAnime3>>::Call);
    L.RegFunction("IsInFrustum", lua::Method<&T::IsInFrustum>::Call);
    L.RegFunction("SetPointerRot", lua::Method<&T::SetPointerRot>::Call);
    L.RegFunction("Lua_InitSceneBound", lua::Static<&InitSceneBound>::Call);
    L.RegFunction("Lua_GetRandomHeight", lua::Static<&T::Lua_GetRandomHeight>::Call);
    L.RegFunction("Lua_CameraFollowTarget", lua::Static<&T::Lua_CameraFollowTarget>::Call);
    L.RegFunction("Lua_RegisterGestureEventHandlers", lua::Static<&T::Lua_RegisterGestureEventHandlers>::Call);
    L.RegFunction("Lua_ClearGestureEventHandlers", lua::Static<&T::Lua_ClearGestureEventHandlers>::Call);
    L.RegVar("Instance", lua::Getter<[] { return T::Instance(); }>::Call,
             lua::Setter<[](T* isle) { T::SetInstance(isle); }>::Call);
    L.RegVar("UpdateFun", lua::Getter<[](T& t) { return t.UpdateFun; }>::Call,
             lua::Setter<[](T& t, T::UpdateFunc f) { t.UpdateFun = std::move(f); }>::Call);
    L.RegVar("UiCamera", lua::Getter<[](T& t) { return t.UiCamera(); }>::Call, nullptr);
    L.EndClass();
}

}  // namespace bindings::wrap
