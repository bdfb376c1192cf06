// Wrapper of SceneSchedulerNative: every member static, on the table.
#include "bindings/api/ResourceWraps.h"
#include "bindings/api/WrapSupport.h"
#include "engine/core/GameObject.h"
#include "lua/engine/WrapKit.h"
#include "resources/scenes/SceneSchedulerNative.h"

namespace bindings::wrap {

namespace {
using S = ::SceneSchedulerNative;

// Gives the call without arguments a function of its own. Static needs the address of one definite
// function, and this form and the one with an alias cannot both be had from the name ClearScene.
void ClearAll() { S::ClearScene(); }
void ClearAlias(int alias) { S::ClearScene(alias); }
}  // namespace

void SceneSchedulerNative(lua::LuaState& L) {
    lua::engine_wrap::BeginComponent<S, ::Manager>(L, "SceneSchedulerNative");
    L.RegFunction("IsBusy", lua::Static<&S::IsBusy>::Call);
    L.RegFunction("SetFadeDuration", lua::Static<&S::SetFadeDuration>::Call, {"seconds"});
    L.RegFunction("SetNeedLoading", lua::Static<&S::SetNeedLoading>::Call, {"need", "keep"});
    L.RegFunction("SetForceGC", lua::Static<&S::SetForceGC>::Call, {"value"});
    L.RegFunction("GetLoadProgress", lua::Static<&S::GetLoadProgress>::Call);
    L.RegFunction("AddScene", lua::Static<&S::AddScene>::Call, {"alias", "sceneName"});
    L.RegFunction("SetMainScene", lua::Static<&S::SetMainScene>::Call, {"alias", "sceneName"});
    L.RegFunction("SetPreloadScene", lua::Static<&S::SetPreloadScene>::Call, {"alias"});
    L.RegFunction("NextGotoGC", lua::Static<&S::NextGotoGC>::Call);
    // Of the entries here this has the longest argument list: the names have to stay in the native
    // order, as nothing checks them.
    L.RegFunction("Goto", lua::Static<&S::Goto>::Call, {"alias", "loaded", "finish", "check", "weight"});
    // Chooses between the two helpers by the arguments: ClearScene() runs ClearAll, while
    // ClearScene(3) runs ClearAlias with 3.
    L.RegFunction("ClearScene", lua::Overloads<lua::Static<&ClearAll>, lua::Static<&ClearAlias>>::Call);
    L.RegFunction("Find", lua::Static<&S::Find>::Call, {"path"});
    L.EndClass();
}

}  // namespace bindings::wrap
