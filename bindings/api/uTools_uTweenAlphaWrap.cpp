// Wrapper of uTools.uTweenAlpha.
#include "lua/EngineValues.h"
#include "lua/Wrap.h"
#include "lua/engine/WrapKit.h"
#include "runtime/tweens/ValueTweens.h"

namespace bindings::wrap {

void uTools_uTweenAlpha(lua::LuaState& L) {
    using C = uTools::uTweenAlpha;
    // from and to are not registered here; they come with the float value base.
    lua::engine_wrap::BeginComponent<C, uTools::uTween<float>>(L, "uTweenAlpha");
    L.RegFunction("Begin", lua::Static<&C::Begin>::Call, {"go", "from", "to", "duration", "delay"});
    L.RegVar("includeChildren", lua::Getter<&C::includeChildren>::Call, lua::Setter<&C::includeChildren>::Call);
    // Both lambdas call through the derived type, so this entry uses the accessors found on
    // uTweenAlpha, under the same name as the base's entry.
    L.RegVar("value", lua::Getter<[](C* t) { return t->value(); }>::Call, lua::Setter<[](C* t, float v) { t->SetValue(v); }>::Call);
    L.EndClass();
}

}  // namespace bindings::wrap
