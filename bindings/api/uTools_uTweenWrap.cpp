// Wrapper of the kit's generic value base, over the four value types the scripts see, each under
// its own Lua name ("uTween_" and the type's Lua name with dots as underscores).
#include "lua/EngineValues.h"
#include "lua/Wrap.h"
#include "lua/engine/WrapKit.h"
#include "runtime/tweens/uTweener.h"

namespace bindings::wrap {

namespace {
template <class V>
void RegisterValueBase(lua::LuaState& L, const char* name) {
    using T = uTools::uTween<V>;
    lua::engine_wrap::BeginComponent<T, uTools::uTweener>(L, name);
    L.RegFunction("SetStartToCurrentValue", lua::Method<&T::SetStartToCurrentValue>::Call);
    L.RegFunction("SetEndToCurrentValue", lua::Method<&T::SetEndToCurrentValue>::Call);
    L.RegFunction("SetCurrentValueToStart", lua::Method<&T::SetCurrentValueToStart>::Call);
    L.RegFunction("SetCurrentValueToEnd", lua::Method<&T::SetCurrentValueToEnd>::Call);
    L.RegVar("from", lua::Getter<&T::from>::Call, lua::Setter<&T::SetFrom>::Call);
    L.RegVar("to", lua::Getter<&T::to>::Call, lua::Setter<&T::SetTo>::Call);
    L.RegVar("value", lua::Getter<[](T* t) { return t->value(); }>::Call,
             lua::Setter<[](T* t, V v) { t->SetValue(v); }>::Call);
    L.EndClass();
}
}  // namespace

void uTools_uTween_float(lua::LuaState& L) { RegisterValueBase<float>(L, "uTween_float"); }
void uTools_uTween_Vector2(lua::LuaState& L) { RegisterValueBase<engine::Vector2>(L, "uTween_OrbitEngine_Vector2"); }
void uTools_uTween_Vector3(lua::LuaState& L) { RegisterValueBase<engine::Vector3>(L, "uTween_OrbitEngine_Vector3"); }
void uTools_uTween_GameObject(lua::LuaState& L) {
    RegisterValueBase<engine::Ref<engine::GameObject>>(L, "uTween_OrbitEngine_GameObject");
}

}  // namespace bindings::wrap
