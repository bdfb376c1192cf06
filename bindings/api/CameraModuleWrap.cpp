// Wrapper of CameraModule (a game module; the scripts get it with GetGameModule("CameraModule")).
#include "bindings/api/CameraWraps.h"
#include "lua/Wrap.h"
#include "lua/engine/EngineStack.h"
#include "world/cameras/CameraModule.h"

namespace bindings::wrap {

// Inside bindings::wrap the plain name CameraModule means this routine, so the bound class has to
// be written ::CameraModule and is used below through the alias M.
void CameraModule(lua::LuaState& L) {
    using M = ::CameraModule;
    lua::BeginClass<M, ::GameModule>(L, "CameraModule");
    L.RegFunction("OnStart", lua::Method<&M::OnStart>::Call);
    L.RegFunction("GetCamera", lua::Method<&M::GetCamera>::Call);
    L.RegFunction("ActiveCamera", lua::Method<&M::ActiveCamera>::Call, {"active"});
    L.RegFunction("OnLateUpdate", lua::Method<&M::OnLateUpdate>::Call);
    L.RegFunction("GetFinalRot", lua::Method<&M::GetFinalRot>::Call);
    L.RegFunction("SaveFov", lua::Method<&M::SaveFov>::Call);
    L.RegFunction("LoadFov", lua::Method<&M::LoadFov>::Call);
    L.RegFunction("CreateBlackCamera", lua::Method<&M::CreateBlackCamera>::Call);
    L.RegFunction("ShowBlackCamera", lua::Method<&M::ShowBlackCamera>::Call, {"show"});
    L.RegFunction("New", lua::Constructors<lua::Ctor<M>>::Call);
    // Bound as a plain member in both directions: assigning Enable from a script stores the value
    // and runs no function of the module, unlike the variables that follow.
    L.RegVar("Enable", lua::Getter<&M::Enable>::Call, lua::Setter<&M::Enable>::Call);
    // From here to FovOffset reading and writing use different members. An assignment such as
    // module.ParentPos = v runs SetParentPos, so whatever that setter does takes effect for
    // scripts too; naming the getter's member in both places would bypass it.
    L.RegVar("ParentPos", lua::Getter<&M::ParentPos>::Call, lua::Setter<&M::SetParentPos>::Call);
    L.RegVar("ParentScale", lua::Getter<&M::ParentScale>::Call, lua::Setter<&M::SetParentScale>::Call);
    L.RegVar("ParentRot", lua::Getter<&M::ParentRot>::Call, lua::Setter<&M::SetParentRot>::Call);
    L.RegVar("Pos", lua::Getter<&M::Pos>::Call, lua::Setter<&M::SetPos>::Call);
    L.RegVar("ParentPosOffset", lua::Getter<&M::ParentPosOffset>::Call, lua::Setter<&M::SetParentPosOffset>::Call);
    L.RegVar("Rot", lua::Getter<&M::Rot>::Call, lua::Setter<&M::SetRot>::Call);
    L.RegVar("RotOffset", lua::Getter<&M::RotOffset>::Call, lua::Setter<&M::SetRotOffset>::Call);
    L.RegVar("Fov", lua::Getter<&M::Fov>::Call, lua::Setter<&M::SetFov>::Call);
    L.RegVar("FovOffset", lua::Getter<&M::FovOffset>::Call, lua::Setter<&M::SetFovOffset>::Call);
    L.EndClass();
}

}  // namespace bindings::wrap
