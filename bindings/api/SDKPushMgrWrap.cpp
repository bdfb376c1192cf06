// Wrapper of SDKPushMgr (base Manager).
#include "bindings/api/SdkWraps.h"
#include "lua/Wrap.h"
#include "lua/engine/WrapKit.h"
#include "sdk/push/SDKPushMgr.h"

namespace bindings::wrap {

void SDKPushMgr(lua::LuaState& L) {
    using M = ::SDKPushMgr;
    // The base given here is Manager, not the plain Behaviour that other component wrappers name,
    // so scripts also reach what Manager registers.
    lua::engine_wrap::BeginComponent<M, ::Manager>(L, "SDKPushMgr");
    L.RegFunction("DisableDebug", lua::Method<&M::DisableDebug>::Call, {"disabled"});
    // The names are plain strings which the compiler cannot compare with the native parameters; if
    // the signature changes, their number and order must be updated by hand.
    L.RegFunction("ShowNotifyDelay", lua::Method<&M::ShowNotifyDelay>::Call,
                  {"id", "seconds", "acceptFrom", "acceptTo", "title", "content"});
    L.RegFunction("CancelNotify", lua::Method<&M::CancelNotify>::Call, {"id"});
    L.RegFunction("ShowNotifyWhenRepeat", lua::Method<&M::ShowNotifyWhenRepeat>::Call,
                  {"id", "text", "first", "second"});
    L.RegFunction("ToggleOnBootUpAuto", lua::Method<&M::ToggleOnBootUpAuto>::Call);
    L.RegFunction("TogglePushSets", lua::Method<&M::TogglePushSets>::Call, {"kind", "on"});
    L.EndClass();
}

}  // namespace bindings::wrap
