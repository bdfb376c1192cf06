// Wrapper of uTools.uTweenText.
#include "lua/EngineValues.h"
#include "lua/Wrap.h"
#include "lua/engine/WrapKit.h"
#include "runtime/tweens/ValueTweens.h"

namespace bindings::wrap {

void uTools_uTweenText(lua::LuaState& L) {
    using C = uTools::uTweenText;
    // The tweened value is a float, inherited with from and to, even though what it drives is a
    // text.
    lua::engine_wrap::BeginComponent<C, uTools::uTween<float>>(L, "uTweenText");
    L.RegFunction("Begin", lua::Static<&C::Begin>::Call, {"text", "from", "to", "duration", "delay"});
    // A plain field, so a write runs no further code of the tween.
    L.RegVar("digits", lua::Getter<&C::digits>::Call, lua::Setter<&C::digits>::Call);
    L.RegVar("cacheText", lua::Getter<[](C* t) { return t->cacheText(); }>::Call, nullptr);
    L.EndClass();
}

}  // namespace bindings::wrap
