// Wrapper of UI_FadeInOut_Manager, a plain object shared with the scripts.
#include "bindings/api/UiWraps.h"
#include "lua/LuaDelegate.h"
#include "lua/Wrap.h"
#include "ui/core/UI_FadeInOut_Manager.h"

namespace bindings::wrap {

namespace {
using M = ::UI_FadeInOut_Manager;
using Action = lua::Delegate<void()>;

// Lets scripts run screen fades on a manager object. ToAction turns a script delegate into the
// manager's callback type, giving null for an empty delegate so that absence stays visible, and
// otherwise a closure with its own copy that can outlive the call.
FadeAction ToAction(const Action& action) {
    if (!action) return nullptr;
    return [action] { action(); };
}
// Carries two separate callbacks, a Lua function and a delegate, in that order. The function is
// moved because this by-value parameter is not used again.
void FadeIn(M& m, float seconds, lua::LuaFunction fn, Action action) { m.FadeIn(seconds, std::move(fn), ToAction(action)); }
void FadeOut(M& m, float seconds, lua::LuaFunction fn, Action action) { m.FadeOut(seconds, std::move(fn), ToAction(action)); }
}  // namespace

void UI_FadeInOut_Manager(lua::LuaState& L) {
    lua::BeginClass<M, lua::RootObject>(L, "UI_FadeInOut_Manager");
    L.RegFunction("GetInst", lua::Static<&M::GetInst>::Call);
    L.RegFunction("CloseUI", lua::Method<&M::CloseUI>::Call);
    L.RegFunction("FadeIn", lua::Method<&FadeIn>::Call, {"duration", "luaFunc", "action"});
    L.RegFunction("FadeOut", lua::Method<&FadeOut>::Call, {"duration", "luaFunc", "action"});
    L.RegFunction("IsExist", lua::Static<&M::IsExist>::Call);
    L.RegFunction("New", lua::Constructors<lua::Ctor<M>>::Call);
    // The name comes from a method call on each read, and the null setter makes it read-only.
    L.RegVar("PrefabName", lua::Getter<[](M* m) { return m->PrefabName(); }>::Call, nullptr);
    L.EndClass();
}

}  // namespace bindings::wrap
