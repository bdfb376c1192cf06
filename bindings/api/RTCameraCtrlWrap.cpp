// Wrapper of RTCameraCtrl (all members static; New makes an empty instance).
#include "bindings/api/CameraWraps.h"
#include "lua/Wrap.h"
#include "lua/engine/EngineStack.h"
#include "world/cameras/RTCameraCtrl.h"

namespace bindings::wrap {

// Every entry works on state shared by the whole class, so an instance from New carries nothing of
// its own and two of them behave alike.
void RTCameraCtrl(lua::LuaState& L) {
    using R = ::RTCameraCtrl;
    lua::BeginClass<R, lua::RootObject>(L, "RTCameraCtrl");
    L.RegFunction("HideRTCameraObj", lua::Static<&R::HideRTCameraObj>::Call, {"id"});
    L.RegFunction("DeleteRTCameraObj", lua::Static<&R::DeleteRTCameraObj>::Call, {"id"});
    // The quoted spelling is the key scripts look up; correcting it here alone would break the
    // scripts that call it.
    L.RegFunction("AddRTCamrea", lua::Static<&R::AddRTCamrea>::Call, {"id"});
    L.RegFunction("GetRTCamreaObj", lua::Static<&R::GetRTCamreaObj>::Call, {"id"});
    L.RegFunction("GetRTCamrea", lua::Static<&R::GetRTCamrea>::Call, {"id"});
    L.RegFunction("New", lua::Constructors<lua::Ctor<R>>::Call);
    // These settings are static fields, reached through lambdas without an instance: a write by
    // one script is seen by all others. The setters take an int, so no fractional value is stored.
    L.RegVar("OneOffset", lua::Getter<[] { return R::OneOffset; }>::Call,
             lua::Setter<[](int v) { R::OneOffset = v; }>::Call);
    L.RegVar("CamFov", lua::Getter<[] { return R::CamFov; }>::Call, lua::Setter<[](int v) { R::CamFov = v; }>::Call);
    L.RegVar("antiAliasing", lua::Getter<[] { return R::antiAliasing; }>::Call,
             lua::Setter<[](int v) { R::antiAliasing = v; }>::Call);
    L.RegVar("texture_depth", lua::Getter<[] { return R::texture_depth; }>::Call,
             lua::Setter<[](int v) { R::texture_depth = v; }>::Call);
    // Unlike the fields above, the format goes through a native getter and setter pair, so an
    // assignment runs SetRt_texture_format.
    L.RegVar("rt_texture_format", lua::Getter<[] { return R::rt_texture_format(); }>::Call,
             lua::Setter<[](engine::RenderTextureFormat f) { R::SetRt_texture_format(f); }>::Call);
    L.EndClass();
}

}  // namespace bindings::wrap
