// Wrapper of uTools.uTweenScale.
#include "lua/EngineValues.h"
#include "lua/Wrap.h"
#include "lua/engine/WrapKit.h"
#include "runtime/tweens/ValueTweens.h"

namespace bindings::wrap {

void uTools_uTweenScale(lua::LuaState& L) {
    using C = uTools::uTweenScale;
    // Shares the Vector3 base with the position tweens, so from and to are set in the same way,
    // here as scales per axis.
    lua::engine_wrap::BeginComponent<C, uTools::uTween<engine::Vector3>>(L, "uTweenScale");
    L.RegFunction("Begin", lua::Static<&C::Begin>::Call, {"go", "from", "to", "duration", "delay"});
    // Read-only, as the setter is null.
    L.RegVar("cachedRectTransform", lua::Getter<[](C* t) { return t->cachedRectTransform(); }>::Call, nullptr);
    // Uses the accessors found on uTweenScale in place of the base's entry.
    L.RegVar("value", lua::Getter<[](C* t) { return t->value(); }>::Call, lua::Setter<[](C* t, engine::Vector3 v) { t->SetValue(v); }>::Call);
    L.EndClass();
}

}  // namespace bindings::wrap
