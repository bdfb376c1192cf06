// Wrapper of uTools.uTweenPosition.
#include "lua/EngineValues.h"
#include "lua/Wrap.h"
#include "lua/engine/WrapKit.h"
#include "runtime/tweens/ValueTweens.h"

namespace bindings::wrap {

void uTools_uTweenPosition(lua::LuaState& L) {
    using C = uTools::uTweenPosition;
    // The Vector3 base supplies from and to, along with the calls that copy between them and the
    // current value.
    lua::engine_wrap::BeginComponent<C, uTools::uTween<engine::Vector3>>(L, "uTweenPosition");
    L.RegFunction("Begin", lua::Static<&C::Begin>::Call, {"go", "from", "to", "duration", "delay"});
    // No setter is given, so scripts can read the transform but not replace it.
    L.RegVar("cachedRectTransform", lua::Getter<[](C* t) { return t->cachedRectTransform(); }>::Call, nullptr);
    // Goes through the accessors as seen on uTweenPosition.
    L.RegVar("value", lua::Getter<[](C* t) { return t->value(); }>::Call, lua::Setter<[](C* t, engine::Vector3 v) { t->SetValue(v); }>::Call);
    L.EndClass();
}

}  // namespace bindings::wrap
